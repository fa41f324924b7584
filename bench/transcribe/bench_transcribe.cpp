// What transcribing a voice note costs: log-mel features per second of audio, decoding steps per second, and
// the wait from the first transcription's call to the engine loaded (then the first and a warm
// transcription).
//   bench_transcribe [MODEL_DIR]   the speech model in MODEL_DIR (the published one gives the real figures);
//                                  without it, the small stand-in the tests build
#include "model/shipped_files.h"
#include "timing.h"
#include "transcribe/greedy_decoding.h"
#include "transcribe/log_mel.h"
#include "transcribe/speech_engine.h"
#include "transcribe/speech_files.h"
#include "transcribe/transcriber.h"
#include "transcribe/wav.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

using namespace wn;

namespace {

// A voice-like signal at 16 kHz: a wavering tone over a little noise.
QVector<float> voice(double seconds) {
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    QVector<float> out(qsizetype(seconds * 16000));
    for (qsizetype i = 0; i < out.size(); ++i) {
        const double t = double(i) / 16000;
        out[i] =
            float(0.3 * std::sin(2 * std::numbers::pi * (180 * t + 20 * std::sin(3 * t)))) + noise(random);
    }
    return out;
}

QByteArray wavOf(const QVector<float>& samples) {
    QByteArray pcm(samples.size() * 2, '\0');
    for (qsizetype i = 0; i < samples.size(); ++i)
        qToLittleEndian(qint16(std::lround(samples[i] * 32767)), pcm.data() + i * 2);
    return encodeWav(pcm, 16000, 1);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject jsonFile(const QString& path) {
    return QJsonDocument::fromJson(readAll(path)).object();
}

// The median time of one transcription, and the wait for "Listening…" (the engine loaded) within it.
struct Transcription {
    double loadedMs = -1, totalMs = -1;
    QString text;
};

Transcription transcribeTimed(const QByteArray& wav) {
    Transcription out;
    QElapsedTimer timer;
    timer.start();
    QFuture<QString> future = transcribeAudio(wav, QStringLiteral("audio/wav"), [&](const QString& status) {
        if (status == QStringLiteral("Listening…")) out.loadedMs = double(timer.nsecsElapsed()) / 1e6;
    });
    waitFor([&] { return future.isFinished(); }, 600000);
    out.totalMs = double(timer.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    out.text = future.result();
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    QString model = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.filePath(QStringLiteral("model"));
    if (argc <= 1 && !runTool(QStringLiteral(WN_SYSTEM_PYTHON),
                              {QStringLiteral(WN_SPEECH_FIXTURE_SCRIPT), scratch.path()})) {
        std::fprintf(stderr, "could not build the stand-in model with %s\n", WN_SYSTEM_PYTHON);
        return 1;
    }
    std::printf("model: %s\n", qPrintable(argc > 1 ? model : QStringLiteral("the tests' stand-in")));

    const FeatureSettings settings;
    for (const double seconds : {5.0, 30.0}) {
        const QVector<float> samples = voice(seconds);
        const double ms = medianOf(5, [&] { logMelFeatures(samples, settings); });
        std::printf("features of %2.0f s of audio: %6.1f ms, %5.0f s of audio per second\n", seconds, ms,
                    seconds / (ms / 1000));
    }

    setSpeechModelDir(model);
    const QByteArray wav = wavOf(voice(5));
    const Transcription first = transcribeTimed(wav);
    std::printf("first call to engine loaded: %.0f ms (first transcription of 5 s: %.0f ms)\n",
                first.loadedMs, first.totalMs);
    QVector<double> warm;
    for (int i = 0; i < 3; ++i)
        warm.append(transcribeTimed(wav).totalMs);
    std::printf("warm transcription of 5 s, median of 3: %.0f ms: \"%s\"\n", median(warm),
                qPrintable(first.text));

    // The decoder alone, through the engine's own library, over the same features again and again.
    QString error;
    using Entry = const SpeechKernels* (*)();
    const auto entry = reinterpret_cast<Entry>(
        loadShippedModule(QStringLiteral(WN_TRANSCRIBE_ENGINE), "wnSpeechKernels", &error));
    if (!entry) {
        std::fprintf(stderr, "could not load the speech library: %s\n", qPrintable(error));
        return 1;
    }
    const SpeechKernels& kernels = *entry();
    void* engine = kernels.open(speechRuntimeLibrary(), readAll(model + QStringLiteral("/") + ENCODER_FILE),
                                readAll(model + QStringLiteral("/") + DECODER_FILE),
                                decoderShape(jsonFile(model + QStringLiteral("/config.json"))));
    const DecodingRules rules =
        DecodingRules::fromJson(jsonFile(model + QStringLiteral("/generation_config.json")));
    const QVector<float> features = logMelFeatures(voice(5), settings);
    int steps = 0, transcripts = 0;
    double decodingMs = 0;
    while (decodingMs < 2000 && transcripts < 1000) {
        kernels.encode(engine, features, settings.melBins, settings.frames());
        decodingMs += bestOf(1, [&] {
            greedyDecode(rules, [&](const QVector<qint64>& fresh) {
                ++steps;
                return kernels.next(engine, fresh);
            });
        });
        ++transcripts;
    }
    std::printf("decoding: %d steps in %.0f ms, %.0f steps per second (%d a transcript)\n", steps, decodingMs,
                steps / (decodingMs / 1000), steps / transcripts);
    return 0;
}
