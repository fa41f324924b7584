// A stored recording as the speech model takes it: WAV read in every PCM form, made one channel, and brought
// to 16 kHz with its pitch and length kept; what cannot be read says why.
#include "transcribe/recording.h"
#include "transcribe/resample.h"
#include "transcribe/wav.h"

#include <QtEndian>
#include <QtTest>
#include <bit>
#include <cmath>
#include <numbers>

using namespace wn;

class TestRecording : public QObject {
    Q_OBJECT
  private slots:
    void readsWav_data();
    void readsWav();
    void unreadableRecordingsSayWhy_data();
    void unreadableRecordingsSayWhy();
    void mixesToOneChannel_data();
    void mixesToOneChannel();
    void resamplesKeepingPitchAndLength_data();
    void resamplesKeepingPitchAndLength();
};

namespace {

// WAV numbers are little-endian whatever the machine. Callers name T explicitly, because
// arithmetic on 16-bit values yields an int and would write four bytes instead of two.
template <typename T> void append(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// A WAV file with a format chunk of `format` (extensible when asked), a chunk the reader must skip, and
// `data`.
QByteArray wavFile(quint16 format, quint16 channels, quint32 rate, quint16 bits, const QByteArray& data,
                   bool extensible = false) {
    QByteArray fmt;
    // 0xFFFE says that the real format is in the extension, where it forms the first two bytes of
    // the sub-format.
    append<quint16>(fmt, extensible ? 0xFFFE : format);
    append<quint16>(fmt, channels);
    append<quint32>(fmt, rate);
    // Bytes per second, then bytes per frame: 48000 Hz, 2 channels and 24 bits give 288000 and 6.
    append<quint32>(fmt, rate * channels * bits / 8);
    append<quint16>(fmt, channels * bits / 8);
    append<quint16>(fmt, bits);
    if (extensible) {
        // The extension's size: 2 bytes of valid bits, 4 of channel mask and 16 of sub-format make
        // 22.
        append<quint16>(fmt, 22);
        append<quint16>(fmt, bits);
        append<quint32>(fmt, 0);
        append<quint16>(fmt, format);
        fmt.append(14, '\0'); // the rest of the sub-format's GUID
    }
    QByteArray body("WAVE");
    body += "fmt ";
    append<quint32>(body, quint32(fmt.size()));
    body += fmt;
    body += "LIST";
    // The size leaves out the padding byte. A reader that moves on by 3 instead of 4 would miss
    // the start of the data chunk.
    append<quint32>(body, 3);
    body += QByteArray("abc\0", 4); // odd-sized, padded
    body += "data";
    append<quint32>(body, quint32(data.size()));
    body += data;
    QByteArray file("RIFF");
    // The RIFF size counts from "WAVE" onwards, without the eight bytes before it.
    append<quint32>(file, quint32(body.size()));
    return file + body;
}

QByteArray samples16(const QVector<qint16>& values) {
    QByteArray out;
    for (const qint16 v : values)
        append<qint16>(out, v);
    return out;
}

// Starts at phase zero whatever the rate, so tones made at two rates can be compared sample by
// sample.
QVector<float> sine(double hz, int rate, double seconds, double amplitude = 0.5) {
    QVector<float> out(qsizetype(std::lround(rate * seconds)));
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return out;
}

} // namespace

void TestRecording::readsWav_data() {
    QTest::addColumn<QByteArray>("wav");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QVector<float>>("samples");
    // Samples are divided by 32768, so -32768 becomes exactly -1 while 32767 stays just below 1.
    QTest::newRow("16-bit as the program records")
        << encodeWav(samples16({0, 16384, -32768, 32767}), 16000, 1) << 1
        << QVector<float>{0, 0.5f, -1, 32767 / 32768.0f};
    // Silence is 128 here: 0xC0 is 192, and (192 - 128) / 128 is 0.5.
    QTest::newRow("8-bit, unsigned") << wavFile(1, 1, 8000, 8, QByteArray("\x80\xC0\x00", 3)) << 1
                                     << QVector<float>{0, 0.5f, -1};
    // The low byte comes first, so the samples are 0x400000 and 0xC00000. The second needs its
    // sign extended to become -0.5.
    QTest::newRow("24-bit, negative") << wavFile(1, 2, 48000, 24, QByteArray("\x00\x00\x40\x00\x00\xC0", 6))
                                      << 2 << QVector<float>{0.5f, -0.5f};
    QByteArray int32;
    // -2^30 divided by 2^31 is -0.5.
    append<qint32>(int32, -1073741824);
    QTest::newRow("32-bit integer") << wavFile(1, 1, 44100, 32, int32) << 1 << QVector<float>{-0.5f};
    QByteArray floats;
    // The float's bits pass through an integer, so that append writes them little-endian too.
    append<quint32>(floats, std::bit_cast<quint32>(0.25f));
    QTest::newRow("32-bit float, extensible")
        << wavFile(3, 1, 44100, 32, floats, true) << 1 << QVector<float>{0.25f};
}

void TestRecording::readsWav() {
    QFETCH(QByteArray, wav);
    QFETCH(int, channels);
    QFETCH(QVector<float>, samples);
    const PcmAudio audio = decodeWav(wav);
    QCOMPARE(audio.channels, channels);
    QCOMPARE(audio.samples, samples);
}

void TestRecording::unreadableRecordingsSayWhy_data() {
    QTest::addColumn<QByteArray>("audio");
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QString>("reason");
    const QByteArray wav = encodeWav(samples16({1, 2}), 16000, 1);
    // The bytes are a valid WAV, so the refusal comes from the MIME type alone.
    QTest::newRow("another format") << wav << "audio/webm"
                                    << "that recording's format cannot be read";
    // Twelve bytes are enough for a RIFF header, so it is the wrong signature that is reported,
    // not a short file.
    QTest::newRow("not a WAV file") << QByteArray("OggS\0\0\0\0\0\0\0\0", 12) << "audio/wav"
                                    << "not a WAV recording";
    QTest::newRow("compressed WAV") << wavFile(2, 1, 8000, 4, "ab") << "audio/x-wav"
                                    << "the recording's sample format is not supported";
    // In the usual 44-byte header, the first 36 bytes are the RIFF header (12) and the format
    // chunk (24), so the cut removes the data chunk.
    QTest::newRow("WAV without sound") << wav.first(36) << "audio/wav"
                                       << "the recording holds no sound";
}

void TestRecording::unreadableRecordingsSayWhy() {
    QFETCH(QByteArray, audio);
    QFETCH(QString, mime);
    QFETCH(QString, reason);
    try {
        monoRecording(audio, mime);
        // Reached only if nothing was thrown; without it, a recording that was wrongly accepted
        // would pass.
        QFAIL("the recording was read");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), reason);
    }
}

void TestRecording::mixesToOneChannel_data() {
    QTest::addColumn<int>("channels");
    QTest::addColumn<QVector<qint16>>("interleaved");
    QTest::addColumn<QVector<float>>("mono");
    const float half = 16384 / 32768.0f;
    QTest::newRow("mono as it is") << 1 << QVector<qint16>{16384, -16384} << QVector<float>{half, -half};
    // Two samples of 0.5 add up to 1, and 1 / sqrt(2) equals sqrt(2) * 0.5. Opposite samples
    // cancel to 0.
    QTest::newRow("stereo: the sum over root two") << 2 << QVector<qint16>{16384, 16384, 16384, -16384}
                                                   << QVector<float>{float(std::numbers::sqrt2 * half), 0.0f};
    // The small values of 8 would show in the result if the other channels were mixed in.
    QTest::newRow("more channels: the first")
        << 3 << QVector<qint16>{16384, 8, 8, -16384, 8, 8} << QVector<float>{half, -half};
}

void TestRecording::mixesToOneChannel() {
    QFETCH(int, channels);
    QFETCH(QVector<qint16>, interleaved);
    QFETCH(QVector<float>, mono);
    const PcmAudio audio = monoRecording(encodeWav(samples16(interleaved), 22050, channels), "audio/wav");
    QCOMPARE(audio.channels, 1);
    // The rate is unchanged: mixing and resampling are separate steps.
    QCOMPARE(audio.sampleRate, 22050);
    QCOMPARE(audio.samples.size(), mono.size());
    for (qsizetype i = 0; i < mono.size(); ++i)
        QVERIFY(std::abs(audio.samples[i] - mono[i]) < 1e-6f);
}

// The limit counts output samples: 480000 is 30 seconds at 16 kHz, out of reach for these tones.
// In the last row three seconds would give 48000, cut to 32000.
void TestRecording::resamplesKeepingPitchAndLength_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("length");
    QTest::newRow("44.1 kHz") << 44100 << 1.0 << 480000 << 16000;
    QTest::newRow("48 kHz") << 48000 << 1.5 << 480000 << 24000;
    QTest::newRow("16 kHz already") << 16000 << 1.0 << 480000 << 16000;
    QTest::newRow("48 kHz, cut at the limit") << 48000 << 3.0 << 32000 << 32000;
}

// A 1 kHz tone comes out at 1 kHz (it matches a 1 kHz sine made at 16 kHz, in phase, at its amplitude) and as
// long as it went in.
void TestRecording::resamplesKeepingPitchAndLength() {
    QFETCH(int, rate);
    QFETCH(double, seconds);
    QFETCH(int, limit);
    QFETCH(int, length);
    const QVector<float> out = resample(sine(1000, rate, seconds), rate, 16000, limit);
    QCOMPARE(out.size(), qsizetype(length));
    const QVector<float> expected = sine(1000, 16000, seconds);
    double worst = 0;
    // Leaves out 800 samples, 50 ms, at both ends, where the input runs out on one side. Stopping
    // at `length` also fits the cut row, whose expected tone is longer than the output.
    for (qsizetype i = 800; i < length - 800; ++i)
        worst = std::max(worst, double(std::abs(out[i] - expected[i])));
    // A shift of one sample would already give a difference of about 0.2, so the limit of 0.01
    // checks phase as well as pitch and amplitude.
    QVERIFY2(worst < 0.01, qPrintable(QString::number(worst)));
}

QTEST_GUILESS_MAIN(TestRecording)
#include "tst_recording.moc"
