#pragma once
// How long a deleted document has left before it is removed for good.
#include <QString>

namespace wn {

// "{n} day{s} left", n being the full period less the whole days since deletion (never below 0), or
// "Removed very soon" when that is 0.
QString daysLeftText(qint64 deletedAt, qint64 now);

} // namespace wn
