#pragma once
// How a due day reads from the student's side.
#include "model/document.h"

#include <QDateTime>

namespace wn {

struct DueLabel {
    QString text;
    bool late = false;
    bool soon = false;
};

// Whole days from today to the due day (negative once late); nothing for an unreadable day.
std::optional<int> daysUntilDue(const QString& dueOn, const QDateTime& now);
// Nothing without a readable due day or once handed in. Weekday and month names follow `locale`.
std::optional<DueLabel> dueLabel(const Document& doc, const QDateTime& now, const QLocale& locale = QLocale());

} // namespace wn
