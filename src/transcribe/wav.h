#pragma once
// Voice notes are kept as WAV: 16-bit PCM as the microphone gives it, written and read here without any media
// framework.
#include <QByteArray>
#include <QVector>

namespace wn {

struct PcmAudio {
    int sampleRate = 0;
    int channels = 0;
    QVector<float> samples; // interleaved, -1 to 1
    qint64 durationMs() const {
        return sampleRate > 0 && channels > 0 ? qint64(samples.size()) / channels * 1000 / sampleRate : 0;
    }
};

// A WAV file of 16-bit little-endian PCM frames.
QByteArray encodeWav(const QByteArray& pcm16, int sampleRate, int channels);
// The samples of a WAV file of 8-, 16-, 24- or 32-bit integer or 32-bit float PCM; throws std::runtime_error
// with the reason for anything else.
PcmAudio decodeWav(const QByteArray& wav);

} // namespace wn
