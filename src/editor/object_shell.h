#pragma once
// A picture's or voice note's place on the overlay: its body, with its top-left corner at the object's (x, y),
// and 26 pixels above it a bar, shown while the pointer is over either or the object is selected, holding the
// grip "⠿" that moves it, the kind's own buttons and "Delete". Every press and click inside goes no further.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVector>

class QFrame;
class QPushButton;
class QWidget;

namespace wn {

class GripDrag;

class ObjectShell : public QObject {
    Q_OBJECT
  public:
    // `body` is made by the kind, on `overlay`; the shell takes it.
    ObjectShell(QWidget* overlay, QWidget* body, const QString& gripTip);
    ~ObjectShell() override;

    // Puts `button` in the bar, before "Delete".
    void addToBar(QWidget* button);
    void place(QPointF topLeft);
    void setSelected(bool on);
    bool selected() const { return selected_; }
    QWidget* body() const { return body_; }
    QVector<QWidget*> parts() const;

  signals:
    void removeClicked();
    // The grip was dragged and let go: how far, in overlay pixels.
    void moved(QPointF by);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showBar();

    QPointer<QWidget> body_;
    QPointer<QFrame> bar_;
    QPushButton* remove_;
    GripDrag* drag_;
    QPoint bodyAtPress_;
    bool selected_ = false;
};

} // namespace wn
