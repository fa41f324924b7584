/*
 * Works out the countdown text from two times in milliseconds.
 */
#include "settings/deleted_days.h"

#include "model/catalogues.h"

#include <algorithm>

namespace wn {

QString daysLeftText(qint64 deletedAt, qint64 now) {
    constexpr qint64 DAY_MS = 86'400'000;
    // A deletion time ahead of now counts as 0 days; 47 hours count as 1.
    const qint64 days = std::max<qint64>(0, RECENTLY_DELETED_DAYS - std::max<qint64>(0, now - deletedAt) / DAY_MS);
    if (days == 0) return QStringLiteral("Removed very soon");
    return QStringLiteral("%1 day%2 left").arg(days).arg(days == 1 ? "" : "s");
}

} // namespace wn
