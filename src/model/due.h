#pragma once
// Reading a due day, and how it reads from the student's side.
#include "model/summary.h"

#include <QDateTime>

namespace wn {

struct DueLabel {
    QString text;
    bool late = false;
    bool soon = false;
};

// The day a stored due date names: three non-zero numbers, year-month-day, joined by "-" ("2026-3-4" reads);
// a month or day past its end rolls over as a calendar does. Nothing for anything else.
std::optional<QDate> readDueDay(const QString& dueOn);
// A day as a user types it: "2026-12-17", or the locale's short form with any of "/", ".", "-" or spaces
// between its numbers ("17/12/2026" in Britain, "12/17/26" in the United States; a two-digit year is this
// century's), or with its month name where the locale writes one. The numbers are then read by readDueDay, so
// a typed day means what the card will say.
std::optional<QDate> readTypedDay(const QString& text, const QLocale& locale);

// Whole days from today to the due day (negative once late); nothing for an unreadable day.
std::optional<int> daysUntilDue(const QString& dueOn, const QDateTime& now);
// Nothing without a readable due day or once handed in. Weekday and month names follow `locale`.
std::optional<DueLabel> dueLabel(const DocSummary& doc, const QDateTime& now,
                                 const QLocale& locale = QLocale());

} // namespace wn
