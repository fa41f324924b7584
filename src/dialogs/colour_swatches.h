#pragma once
// One circular swatch per subject colour, in the catalogue's order, painted for the current theme and named
// by its colour id. The subject's own colour is outlined and slightly larger; a click (or Space on a focused
// swatch) chooses a colour.
#include <QVector>
#include <QWidget>

class QAbstractButton;

namespace wn {

class ColourSwatches : public QWidget {
    Q_OBJECT
  public:
    explicit ColourSwatches(QWidget* parent = nullptr);

    // The colour the subject has now; forgets any colour chosen by a click.
    void setSubjectColour(const QString& colourId);
    // The clicked colour id, or empty when none was clicked since the subject was set.
    QString chosen() const { return chosen_; }
    // The colour outlined: the chosen one, else the subject's.
    QString shown() const { return chosen_.isEmpty() ? subject_ : chosen_; }
    void choose(const QString& colourId);
    // The swatch of a colour id, or null.
    QAbstractButton* swatch(const QString& colourId) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  signals:
    void colourChosen(const QString& colourId);

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    QRect swatchRect(int index, int width) const;
    int perRow(int width) const;
    void refresh();

    QVector<QAbstractButton*> swatches_;
    QString subject_, chosen_;
};

} // namespace wn
