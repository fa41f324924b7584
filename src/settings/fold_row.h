#pragma once
// A row that folds open and shut: a checkable button laid out as a line of parts (a leading picture, the
// title, and grey details on the right) with a chevron that turns when it is open.
#include <QAbstractButton>

class QHBoxLayout;
class QLabel;

namespace wn {

class FoldRow : public QAbstractButton {
    Q_OBJECT
  public:
    FoldRow(const QString& id, const QString& title, bool open, QWidget* parent = nullptr);
    // A part after the title, pushed to the right, in grey.
    QLabel* addDetail(const QString& text, const QString& id = {});
    // A small picture before the title.
    void setLead(const QPixmap& pixmap);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

  private:
    QHBoxLayout* line_;
    QLabel* lead_;
    int details_ = 0;
};

} // namespace wn
