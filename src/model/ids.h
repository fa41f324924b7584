#pragma once
#include <QString>

namespace wn {

// The current time in milliseconds in base 36, then six random base-36 characters.
QString newId();
qint64 nowMs();

} // namespace wn
