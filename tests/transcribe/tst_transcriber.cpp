// Transcribing end to end with a stand-in for the speech model (built by make_speech_model.py with the
// published model's file names, inputs and outputs): a missing model is reported without loading anything,
// the first transcription loads the engine with rising figures and later ones reuse it, speech comes back as
// its text, silence as nothing, and a recording that cannot be read says why.
#include "transcribe/speech_files.h"
#include "transcribe/transcriber.h"
#include "transcribe/wav.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <numbers>

using namespace wn;

class TestTranscriber : public QObject {
    Q_OBJECT
  private slots:
    void missingModelIsReported();
    void unreadableRecordingsSayWhy_data();
    void unreadableRecordingsSayWhy();
    void loadsOnceWithRisingFigures();
    void transcribes_data();
    void transcribes();
};

namespace {

const QString MODEL = QStringLiteral(WN_SPEECH_FIXTURE "/model");

// A recording of a tone (or of silence, at amplitude 0), as 16-bit PCM WAV.
QByteArray toneWav(int rate, int channels, double seconds, double amplitude) {
    QByteArray pcm;
    const qsizetype frames = qsizetype(rate * seconds);
    for (qsizetype i = 0; i < frames; ++i) {
        const auto v =
            qint16(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate)));
        for (int c = 0; c < channels; ++c) {
            char bytes[2];
            qToLittleEndian(v, bytes);
            pcm.append(bytes, 2);
        }
    }
    return encodeWav(pcm, rate, channels);
}

struct Outcome {
    QString text;
    QString error;
    QStringList statuses;
};

Outcome transcribe(const QByteArray& audio, const QString& mime = QStringLiteral("audio/wav")) {
    Outcome outcome;
    QFuture<QString> future =
        transcribeAudio(audio, mime, [&](const QString& status) { outcome.statuses.append(status); });
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 60000)) {
        outcome.error = QStringLiteral("still running");
        return outcome;
    }
    QCoreApplication::processEvents(); // the last statuses
    try {
        outcome.text = future.result();
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());
    }
    return outcome;
}

} // namespace

// Before the engine has loaded: a folder without the model is not ready, and transcribing says the model is
// not installed without reporting any loading.
void TestTranscriber::missingModelIsReported() {
    QTemporaryDir empty;
    setSpeechModelDir(empty.path());
    QVERIFY(!isModelReady());
    const Outcome outcome = transcribe(toneWav(16000, 1, 1, 0.5));
    QCOMPARE(outcome.error, MODEL_NOT_INSTALLED);
    QCOMPARE(outcome.statuses, QStringList());
    setSpeechModelDir(MODEL);
    QVERIFY(isModelReady());
}

void TestTranscriber::unreadableRecordingsSayWhy_data() {
    QTest::addColumn<QByteArray>("audio");
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another format") << QByteArray("\x1a\x45\xdf\xa3", 4) << "audio/webm"
                                    << "that recording's format cannot be read";
    QTest::newRow("a damaged WAV file") << QByteArray("RIFF\0\0\0\0WAVEfmt ", 16) << "audio/wav"
                                        << "the recording holds no sound";
}

void TestTranscriber::unreadableRecordingsSayWhy() {
    QFETCH(QByteArray, audio);
    QFETCH(QString, mime);
    QFETCH(QString, reason);
    QCOMPARE(transcribe(audio, mime).error, reason);
}

// The first transcription reports the model's loading with figures that only rise and stay under 100, then
// listens; the next one finds the engine loaded.
void TestTranscriber::loadsOnceWithRisingFigures() {
    setSpeechModelDir(MODEL);
    const Outcome first = transcribe(toneWav(16000, 1, 1, 0.5));
    QCOMPARE(first.error, QString());
    QVERIFY2(first.statuses.size() >= 3, qPrintable(first.statuses.join(" | ")));
    QCOMPARE(first.statuses.last(), QStringLiteral("Listening…"));
    int last = -1;
    static const QRegularExpression figure(QStringLiteral("^Getting the speech model… (\\d+)%$"));
    for (const QString& status : first.statuses.first(first.statuses.size() - 1)) {
        const QRegularExpressionMatch m = figure.match(status);
        QVERIFY2(m.hasMatch(), qPrintable(status));
        const int percent = m.captured(1).toInt();
        QVERIFY2(percent > last && percent <= 99, qPrintable(first.statuses.join(" | ")));
        last = percent;
    }
    const Outcome second = transcribe(toneWav(16000, 1, 1, 0.5));
    QCOMPARE(second.statuses, QStringList{QStringLiteral("Listening…")});
    QCOMPARE(second.text, first.text);

    // Loaded, it stays ready whatever folder is named afterwards.
    QTemporaryDir empty;
    setSpeechModelDir(empty.path());
    QVERIFY(isModelReady());
    setSpeechModelDir(MODEL);
}

void TestTranscriber::transcribes_data() {
    QTest::addColumn<QByteArray>("audio");
    QTest::addColumn<QString>("text");
    // The stand-in spells its words over a stray space, a suppressed token and split UTF-8 bytes, and writes
    // a caption tag for silence.
    const QString words = QStringLiteral("The café opens at nine.");
    QTest::newRow("speech, mono at 16 kHz") << toneWav(16000, 1, 2, 0.5) << words;
    QTest::newRow("speech, stereo at 44.1 kHz") << toneWav(44100, 2, 2, 0.3) << words;
    QTest::newRow("speech, longer than the window, at 48 kHz") << toneWav(48000, 1, 40, 0.3) << words;
    QTest::newRow("silence") << toneWav(48000, 2, 3, 0) << QString();
}

void TestTranscriber::transcribes() {
    QFETCH(QByteArray, audio);
    QFETCH(QString, text);
    const Outcome outcome = transcribe(audio);
    QCOMPARE(outcome.error, QString());
    QCOMPARE(outcome.text, text);
}

QTEST_GUILESS_MAIN(TestTranscriber)
#include "tst_transcriber.moc"
