/*
 * Checks the stated type, decodes the WAV bytes and folds the channels into one; a recording that
 * already has one channel is passed on as decoded.
 */
#include "transcribe/recording.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace wn {

namespace {

bool isWav(const QString& mime) {
    static const QStringList types{QStringLiteral("audio/wav"), QStringLiteral("audio/x-wav"),
                                   QStringLiteral("audio/wave"), QStringLiteral("audio/vnd.wave")};
    // Parameters after the first semicolon are dropped: "Audio/WAV; rate=8000" is compared as
    // "audio/wav".
    const QString type = mime.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type.isEmpty() || types.contains(type);
}

} // namespace

PcmAudio monoRecording(const QByteArray& audio, const QString& mime) {
    if (!isWav(mime)) throw std::runtime_error("that recording's format cannot be read");
    PcmAudio decoded = decodeWav(audio);
    if (decoded.channels == 1) return decoded;
    PcmAudio mono{decoded.sampleRate, 1, {}};
    // Samples are interleaved, so 6 samples in 2 channels make 3 frames; the division drops an
    // incomplete last frame.
    const qsizetype frames = decoded.samples.size() / decoded.channels;
    mono.samples.resize(frames);
    const float* in = decoded.samples.constData();
    for (qsizetype i = 0; i < frames; ++i, in += decoded.channels)
        mono.samples[i] = decoded.channels == 2 ? float(std::numbers::sqrt2 * (in[0] + in[1]) / 2) : in[0];
    return mono;
}

} // namespace wn
