/*
 * Adds up the latest byte count of each file and reports the percentage only when it rises.
 */
#include "transcribe/load_progress.h"

#include <algorithm>
#include <cmath>

namespace wn {

std::optional<int> LoadProgress::update(const QString& file, qint64 bytesRead) {
    // Insert replaces the file's earlier count, so callers pass running totals, not increments.
    read_.insert(file, bytesRead);
    qint64 sum = 0;
    for (const qint64 bytes : std::as_const(read_))
        sum += bytes;
    const int percent = total_ > 0 ? std::min(99, int(std::lround(100.0 * double(sum) / double(total_)))) : 0;
    if (percent <= shown_) return std::nullopt;
    shown_ = percent;
    return percent;
}

} // namespace wn
