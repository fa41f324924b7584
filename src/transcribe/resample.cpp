/*
 * Converts one channel between sampling rates in a single soxr call, trimming the input beforehand
 * and the output afterwards.
 */
#include "transcribe/resample.h"

#include <algorithm>
#include <cmath>
#include <soxr.h>
#include <stdexcept>

namespace wn {

QVector<float> resample(const QVector<float>& samples, int fromRate, int toRate, qsizetype limit) {
    if (fromRate == toRate) return samples.first(std::min(samples.size(), limit));
    const double ratio = double(toRate) / fromRate;
    // A few samples past the limit, so its last ones are made from real input rather than the filter's end.
    const qsizetype input =
        std::min(samples.size(), qsizetype(std::ceil(double(limit) / ratio)) + fromRate / 100);
    // From 48000 to 16000 Hz with a limit of 480000, 2000000 samples are cut to 1440480 of input,
    // giving room for 480160 in the buffer, of which 480000 are kept.
    const qsizetype output = std::min(limit, qsizetype(std::llround(double(samples.size()) * ratio)));
    QVector<float> out(qsizetype(std::llround(double(input) * ratio)));
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    std::size_t done = 0;
    if (const soxr_error_t error =
            soxr_oneshot(fromRate, toRate, 1, samples.constData(), std::size_t(input), nullptr, out.data(),
                         std::size_t(out.size()), &done, &io, &quality, nullptr))
        throw std::runtime_error(std::string("the recording could not be resampled: ") + error);
    // The count soxr really wrote can be below the buffer's size, so the unwritten tail is cut
    // too.
    out.resize(std::min(output, qsizetype(done)));
    return out;
}

} // namespace wn
