/*
 * Packs 16-bit samples into a WAV byte array and reads WAV arrays back into floats. Writing emits
 * a fixed 44-byte header and then the samples as given. Reading walks the chunks in order, keeps
 * what the format chunk says until the data chunk arrives, and converts each sample according to
 * its width.
 */
#include "transcribe/wav.h"

#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace wn {

namespace {

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

quint16 get16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 get32(const char* p) { return qFromLittleEndian<quint32>(p); }

} // namespace

QByteArray encodeWav(const QByteArray& pcm16, int sampleRate, int channels) {
    QByteArray out;
    out.reserve(44 + pcm16.size());
    out.append("RIFF", 4);
    // This size counts only what follows it: 1000 bytes of samples give 1036 here, in a file of
    // 1044.
    put32(out, quint32(36 + pcm16.size()));
    out.append("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, quint16(channels));
    put32(out, quint32(sampleRate));
    // Bytes per second, then bytes per frame: 16000 Hz in one channel gives 32000 and 2.
    put32(out, quint32(sampleRate * channels * 2));
    put16(out, quint16(channels * 2));
    put16(out, 16);
    out.append("data", 4);
    put32(out, quint32(pcm16.size()));
    out.append(pcm16);
    return out;
}

PcmAudio decodeWav(const QByteArray& wav) {
    const char* d = wav.constData();
    // The length is tested first, so neither comparison reads past a short array.
    if (wav.size() < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a WAV recording");
    int format = 0, bits = 0;
    PcmAudio audio;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const quint32 size = get32(d + at + 4);
        const char* body = d + at + 8;
        // A chunk may claim more bytes than the array holds. Only those present are read, so a
        // recording cut short still yields its samples.
        const qsizetype available = std::min<qsizetype>(size, wav.size() - at - 8);
        if (std::memcmp(d + at, "fmt ", 4) == 0 && available >= 16) {
            format = get16(body);
            audio.channels = get16(body + 2);
            audio.sampleRate = int(get32(body + 4));
            bits = get16(body + 14);
            if (format == 0xFFFE && available >= 26) format = get16(body + 24); // the extensible form's sub-format
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            // The format chunk has to come before the data chunk; otherwise both fields are still
            // 0 and this throws.
            if (audio.channels < 1 || audio.sampleRate < 1) throw std::runtime_error("the recording has no format");
            const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floats = format == 3 && bits == 32;
            if (!pcm && !floats) throw std::runtime_error("the recording's sample format is not supported");
            const int width = bits / 8;
            // Whole samples only: 5 bytes of 16-bit data give 2 samples and the last byte is
            // dropped.
            const qsizetype count = available / width;
            audio.samples.resize(count);
            for (qsizetype i = 0; i < count; ++i) {
                const char* s = body + i * width;
                float v = 0;
                if (floats) {
                    const quint32 raw = get32(s);
                    std::memcpy(&v, &raw, 4);
                } else if (bits == 8) {
                    // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 192
                    // becomes 0.5.
                    v = (quint8(*s) - 128) / 128.0f;
                } else if (bits == 16) {
                    v = qint16(get16(s)) / 32768.0f;
                } else if (bits == 24) {
                    // The three bytes fill the top of a 32-bit word, so that shifting back by 8
                    // carries the sign down: FF FF FF gives -1, not 16777215.
                    const qint32 raw = qint32(quint32(quint8(s[0])) << 8 | quint32(quint8(s[1])) << 16 |
                                              quint32(quint8(s[2])) << 24) >> 8;
                    v = raw / 8388608.0f;
                } else {
                    v = qint32(get32(s)) / 2147483648.0f;
                }
                audio.samples[i] = v;
            }
            return audio;
        }
        // Chunks are padded to an even length and the pad byte is not counted in the size: a
        // 5-byte chunk moves on by 14.
        at += 8 + qsizetype(size) + (size & 1);
    }
    throw std::runtime_error("the recording holds no sound");
}

} // namespace wn
