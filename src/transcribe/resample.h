#pragma once
// Changing a recording's sampling rate, with libsoxr at high quality.
#include <QVector>

namespace wn {

// One channel of samples at `fromRate` Hz brought to `toRate` Hz, at most `limit` of them: only the input the
// first `limit` output samples need is converted.
QVector<float> resample(const QVector<float>& samples, int fromRate, int toRate, qsizetype limit);

} // namespace wn
