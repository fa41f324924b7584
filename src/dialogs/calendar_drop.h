#pragma once
// A month calendar dropping down from a button to pick a day: a floating panel in the window, drawn in the
// theme palette in force, below a given control or above it when there is no room below. It opens at the day
// it is given; a click on a day, or Enter, picks that day and closes it; Escape or a press outside it and its
// button closes it without picking.
#include <QDate>
#include <QFrame>
#include <QPointer>
#include <functional>

class QCalendarWidget;

namespace wn {

using DayPicked = std::function<void(const QDate& day)>;

class CalendarDrop : public QFrame {
    Q_OBJECT
  public:
    CalendarDrop(const QDate& day, DayPicked onPick, QWidget* button, QWidget* under);
    QCalendarWidget* calendar() const { return calendar_; }
    // Below `under`, or above it when the room below is too small; wholly inside the window.
    void place();
    // Closes without picking; the focus goes back to the button.
    void dismiss();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pick(const QDate& day);

    QPointer<QWidget> button_, under_;
    QCalendarWidget* calendar_;
    DayPicked onPick_;
    bool closed_ = false;
};

// Opens a calendar at `day` for `button`, under `under`, in their window. It deletes itself once closed.
CalendarDrop* dropCalendar(const QDate& day, DayPicked onPick, QWidget* button, QWidget* under);

} // namespace wn
