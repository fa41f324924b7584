#pragma once
// The shell every dialog is built in: a black backdrop at 42 % opacity over the whole window and a panel
// centred on it, at most 460 pixels wide (or the window's width less 20 pixels a side) and 88 % of its
// height, scrolling when taller. Escape, or a press on the backdrop, closes it with no result. A dialog has
// exactly one result, delivered once by `finished` when it closes; a null QVariant is "nothing".
#include <QVariant>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace wn {

class ModalShell : public QWidget {
    Q_OBJECT
  public:
    ModalShell(const QString& id, QWidget* window);

    // The panel's size limits: at most `maxWidth` pixels or `widthShare` of the window, `heightShare` of it.
    void setPanelLimits(int maxWidth, double widthShare, double heightShare);

    // Rows of the panel, 14 pixels apart.
    QLabel* addTitle(const QString& text, int pixelSize = 19);
    // Close under the title.
    QLabel* addSubtitle(const QString& text);
    // A small upper-case label above its control.
    void addField(const QString& label, QWidget* control);
    void addRow(QWidget* row);
    // A hidden line in the danger colour, shown when something needs saying in place.
    QLabel* addErrorLine(const QString& id, const QString& text = {});
    QHBoxLayout* addButtonRow();
    QPushButton* makeButton(const QString& id, const QString& text, const QString& role = {});
    QVBoxLayout* body() const { return body_; }
    QFrame* panel() const { return panel_; }

    // Shows the shell and focuses its first text field, selection list or button.
    void open();
    // Closes with `result`; later calls do nothing.
    void done(const QVariant& result = {});
    // Opens and waits (a local event loop) until closed; the shell deletes itself afterwards.
    QVariant exec();

  signals:
    void finished(const QVariant& result);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    QFrame* panel_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* body_;
    QWidget* titleBlock_ = nullptr;
    int maxWidth_ = 460;
    double widthShare_ = 1, heightShare_ = 0.88;
    bool closed_ = false;
};

} // namespace wn
