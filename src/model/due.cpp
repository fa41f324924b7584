#include "model/due.h"

#include <QLocale>
#include <QRegularExpression>

namespace wn {

std::optional<QDate> readDueDay(const QString& dueOn) {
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

// The order of day, month and year in the locale's short form, as the letters "d", "M" and "y".
static QString fieldOrder(const QLocale& locale) {
    QString order;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat))
        if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c)) order += c;
    return order.size() == 3 ? order : QStringLiteral("yMd");
}

// The month a written name stands for (long or short, in any letter case), or 0.
static int monthNamed(const QString& word, const QLocale& locale) {
    auto same = [&](QString name) { return name.remove(u'.').compare(word, Qt::CaseInsensitive) == 0; };
    for (int m = 1; m <= 12; ++m)
        for (const QLocale::FormatType f : {QLocale::LongFormat, QLocale::ShortFormat})
            if (same(locale.monthName(m, f)) || same(locale.standaloneMonthName(m, f))) return m;
    return 0;
}

std::optional<QDate> readTypedDay(const QString& text, const QLocale& locale) {
    static const QRegularExpression separators(QStringLiteral("[\\s.,/-]+"));
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,4}$"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 3) return std::nullopt;

    // A four-digit first number is the stored form's year; otherwise the locale's order holds.
    const bool storedForm = parts[0].size() == 4 && number.match(parts[0]).hasMatch();
    QString order = storedForm ? QStringLiteral("yMd") : fieldOrder(locale);
    int month = 0;
    QStringList numbers;
    for (const QString& part : parts) {
        if (number.match(part).hasMatch()) {
            numbers << part;
        } else if (const int named = monthNamed(part, locale); named && !month) {
            month = named;
            order.remove(u'M');
        } else {
            return std::nullopt;
        }
    }
    QString year, day;
    for (int i = 0; i < numbers.size(); ++i) {
        if (order[i] == u'y') year = numbers[i];
        if (order[i] == u'M') month = numbers[i].toInt();
        if (order[i] == u'd') day = numbers[i];
    }
    const int y = year.size() <= 2 ? 2000 + year.toInt() : year.toInt();
    return readDueDay(QStringLiteral("%1-%2-%3").arg(y).arg(month).arg(day));
}

// Calendar days between the two local dates: whole days, untouched by daylight-saving shifts.
static int daysFromToday(const QDate& day, const QDateTime& now) {
    return int(now.toLocalTime().date().daysTo(day));
}

std::optional<int> daysUntilDue(const QString& dueOn, const QDateTime& now) {
    const std::optional<QDate> day = readDueDay(dueOn);
    if (!day) return std::nullopt;
    return daysFromToday(*day, now);
}

std::optional<DueLabel> dueLabel(const DocSummary& doc, const QDateTime& now, const QLocale& locale) {
    if (!doc.dueOn || doc.handedInAt) return std::nullopt;
    const std::optional<QDate> day = readDueDay(*doc.dueOn);
    if (!day) return std::nullopt;
    const int d = daysFromToday(*day, now);
    if (d <= -2) return DueLabel{QStringLiteral("%1 days late").arg(-d), true, false};
    if (d == -1) return DueLabel{QStringLiteral("A day late"), true, false};
    if (d == 0) return DueLabel{QStringLiteral("Due today"), false, true};
    if (d == 1) return DueLabel{QStringLiteral("Due tomorrow"), false, true};
    if (d <= 6)
        return DueLabel{QStringLiteral("Due ") + locale.dayName(day->dayOfWeek(), QLocale::LongFormat), false,
                        d == 2};
    return DueLabel{
        QStringLiteral("Due %1 %2").arg(day->day()).arg(locale.monthName(day->month(), QLocale::ShortFormat)),
        false, false};
}

} // namespace wn
