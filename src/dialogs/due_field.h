#pragma once
// The due date field: a text box that takes a day typed as "2026-12-17" or in the locale's short form and
// shows it as typed, a button dropping down a calendar, one clearing the date, and a line under them saying
// which day the text names or, in plain words, why it names none. The stored date opens as it is stored and
// reads as the library card reads it; a date the user leaves alone is never rewritten, even one it cannot
// read.
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace wn {

class CalendarDrop;

class DueField : public QWidget {
    Q_OBJECT
  public:
    // Opens showing `stored` exactly as it is stored.
    explicit DueField(const std::optional<QString>& stored, QWidget* parent = nullptr);
    QLineEdit* edit() const { return edit_; }

    // What filing should do with the date: nothing while the text is as it opened (the stored date stays as
    // it is) or names no day; "" once cleared; else the day the text names, as "YYYY-MM-DD".
    std::optional<QString> change() const;
    // Whether the text can be filed: false, with the focus in the box under the reason, when it was changed
    // to something that names no day.
    bool check();

  private:
    std::optional<QDate> day() const;
    void showReading();
    void toggleCalendar();

    QLineEdit* edit_;
    QToolButton* calendarButton_;
    QLabel* reading_;
    QString opened_;
    QPointer<CalendarDrop> drop_;
};

} // namespace wn
