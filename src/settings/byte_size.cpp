/*
 * Turns a byte count into short text, in the largest unit it fills.
 */
#include "settings/byte_size.h"

namespace wn {

QString formatBytes(qint64 bytes) {
    constexpr double KB = 1024, MB = 1048576, GB = 1073741824;
    if (bytes < KB) return QStringLiteral("%1 B").arg(bytes);
    // The unit is picked before rounding, so 1048575 bytes gives "1024 KB".
    if (bytes < MB) return QStringLiteral("%1 KB").arg(QString::number(bytes / KB, 'f', 0));
    if (bytes < GB) return QStringLiteral("%1 MB").arg(QString::number(bytes / MB, 'f', 1));
    return QStringLiteral("%1 GB").arg(QString::number(bytes / GB, 'f', 2));
}

} // namespace wn
