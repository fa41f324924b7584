#include "model/due.h"

#include <QLocale>

namespace wn {

static std::optional<QDate> parseDueDay(const QString& dueOn) {
    const QStringList parts = dueOn.split(QLatin1Char('-'));
    if (parts.size() != 3) return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || values[i] == 0) return std::nullopt;
    }
    // Out-of-range months and days roll over, as a calendar date built from parts does.
    const QDate day = QDate(values[0], 1, 1).addMonths(values[1] - 1).addDays(values[2] - 1);
    if (!day.isValid()) return std::nullopt;
    return day;
}

std::optional<int> daysUntilDue(const QString& dueOn, const QDateTime& now) {
    if (dueOn.isEmpty()) return std::nullopt;
    const std::optional<QDate> day = parseDueDay(dueOn);
    if (!day) return std::nullopt;
    // Calendar days between the two local dates: whole days, untouched by daylight-saving shifts.
    return int(now.toLocalTime().date().daysTo(*day));
}

std::optional<DueLabel> dueLabel(const Document& doc, const QDateTime& now, const QLocale& locale) {
    if (!doc.dueOn || doc.handedInAt) return std::nullopt;
    const std::optional<int> days = daysUntilDue(*doc.dueOn, now);
    if (!days) return std::nullopt;
    const int d = *days;
    if (d <= -2) return DueLabel{QStringLiteral("%1 days late").arg(-d), true, false};
    if (d == -1) return DueLabel{QStringLiteral("A day late"), true, false};
    if (d == 0) return DueLabel{QStringLiteral("Due today"), false, true};
    if (d == 1) return DueLabel{QStringLiteral("Due tomorrow"), false, true};
    const QDate day = *parseDueDay(*doc.dueOn);
    if (d <= 6) return DueLabel{QStringLiteral("Due ") + locale.dayName(day.dayOfWeek(), QLocale::LongFormat), false, d == 2};
    return DueLabel{QStringLiteral("Due %1 %2").arg(day.day()).arg(locale.monthName(day.month(), QLocale::ShortFormat)),
                    false, false};
}

} // namespace wn
