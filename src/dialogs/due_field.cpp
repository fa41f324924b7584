/*
 * Edits a due date as free text and works out what, if anything, should be stored. The text as it
 * opened is kept, and comparing against it decides both how the text is read and whether there is
 * a change at all. Typing, clearing and picking from the calendar all alter the text box, whose
 * signal refreshes the line beneath it.
 */
#include "dialogs/due_field.h"

#include "dialogs/calendar_drop.h"
#include "ui/appearance.h"
#include "model/due.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace wn {

DueField::DueField(const std::optional<QString>& stored, QWidget* parent)
    : QWidget(parent), opened_(stored.value_or(QString())) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    edit_ = new QLineEdit(opened_, this);
    edit_->setObjectName(QStringLiteral("infoDue"));
    edit_->setAccessibleName(QStringLiteral("Due date"));
    edit_->setPlaceholderText(QStringLiteral("No due date"));
    calendarButton_ = new QToolButton(this);
    calendarButton_->setObjectName(QStringLiteral("infoDueCalendar"));
    calendarButton_->setText(QStringLiteral("Calendar"));
    calendarButton_->setAccessibleName(QStringLiteral("Choose the due date from a calendar"));
    calendarButton_->setFocusPolicy(Qt::StrongFocus);
    auto* clear = new QToolButton(this);
    clear->setObjectName(QStringLiteral("infoDueClear"));
    clear->setText(QStringLiteral("×"));
    clear->setAccessibleName(QStringLiteral("Clear due date"));
    clear->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(edit_, 1);
    row->addWidget(calendarButton_);
    row->addWidget(clear);
    col->addLayout(row);
    reading_ = new QLabel(this);
    reading_->setObjectName(QStringLiteral("infoDueHint"));
    reading_->setProperty("role", "hint");
    reading_->setWordWrap(true);
    col->addWidget(reading_);
    // The field's caption and anything else focusing the field land in the text box.
    setFocusProxy(edit_);

    connect(edit_, &QLineEdit::textChanged, this, &DueField::showReading);
    connect(calendarButton_, &QToolButton::clicked, this, &DueField::toggleCalendar);
    connect(clear, &QToolButton::clicked, this, [this] {
        edit_->clear();
        edit_->setFocus(Qt::OtherFocusReason);
    });
    // The opening text was set before the signal was connected, so the line is filled once by
    // hand.
    showReading();
}

// The stored date is read as the card reads it; anything typed, as typing is read.
std::optional<QDate> DueField::day() const {
    return edit_->text() == opened_ ? readDueDay(opened_) : readTypedDay(edit_->text(), QLocale());
}

// The line is never empty, so the dialog is sized for it when it opens: how the text reads, why it cannot be
// read, or, with no text, what may be typed.
void DueField::showReading() {
    const QLocale locale;
    const std::optional<QDate> read = day();
    const bool blank = edit_->text().trimmed().isEmpty();
    if (read) {
        reading_->setText(locale.toString(*read, QLocale::LongFormat));
    } else {
        const QDate today = QDate::currentDate();
        const QString iso = today.toString(Qt::ISODate), local = locale.toString(today, QLocale::ShortFormat);
        // Today serves as the example. Where the locale's short form is the same as the ISO one,
        // it is given once instead of "x or x".
        const QString like = local == iso ? iso : QStringLiteral("%1 or %2").arg(iso, local);
        reading_->setText(blank ? QStringLiteral("Type a date like %1.").arg(like)
                                : QStringLiteral("This is not a date: type one like %1.").arg(like));
    }
    // Only text that cannot be read turns the line red; an empty style sheet gives it back its
    // usual look.
    reading_->setStyleSheet(read || blank ? QString()
                                          : QStringLiteral("color: %1;").arg(paletteInForce().danger));
}

std::optional<QString> DueField::change() const {
    // Comes first, so a stored date that cannot be read counts as unchanged, not as a mistake.
    // Typing the opening text back also undoes the change.
    if (edit_->text() == opened_) return std::nullopt;
    // An optional holding an empty string means "remove the date", unlike nullopt, which means
    // "leave it". Spaces alone count as cleared.
    if (edit_->text().trimmed().isEmpty()) return QString();
    const std::optional<QDate> read = day();
    if (!read) return std::nullopt;
    return read->toString(Qt::ISODate);
}

bool DueField::check() {
    // change() gives nothing both for untouched text and for unreadable text; the second test lets
    // the untouched kind pass. A cleared field passes the first test, since only the presence of a
    // value counts.
    if (change() || edit_->text() == opened_) return true;
    edit_->setFocus(Qt::OtherFocusReason);
    return false;
}

void DueField::toggleCalendar() {
    // drop_ becomes null by itself once the calendar is destroyed, so the button opens a new one
    // after it was closed by other means.
    if (drop_) {
        drop_->dismiss();
        return;
    }
    const QDate start = day().value_or(QDate::currentDate());
    // The picked day goes in as ISO text, through the same path as typing. Picking the day the
    // field opened with, if it was stored in that form, therefore counts as no change.
    drop_ = dropCalendar(
        start, [this](const QDate& day) { edit_->setText(day.toString(Qt::ISODate)); }, calendarButton_,
        edit_);
}

} // namespace wn
