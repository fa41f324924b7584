/*
 * Brings the speech model up and runs recordings through it. The constructor fetches the kernel
 * table from the engine library, reads all the model files into memory, parses the JSON ones into
 * settings and hands the two weight files to the kernels. After that, a transcription goes from
 * samples to log-mel features, through the encoder, then token by token through the decoder, and
 * ends as text from the tokenizer.
 */
#include "transcribe/speech_engine.h"

#include "model/shipped_files.h"
#include "transcribe/load_progress.h"
#include "transcribe/speech_files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <stdexcept>

namespace wn {

namespace {

const SpeechKernels& speechKernels() {
    QString error;
    using Entry = const SpeechKernels* (*)();
    if (auto entry = reinterpret_cast<Entry>(
            loadShippedModule(QStringLiteral(WN_TRANSCRIBE_ENGINE), "wnSpeechKernels", &error)))
        return *entry();
    throw std::runtime_error(
        QStringLiteral("the speech library could not be loaded: %1").arg(error).toStdString());
}

// Every model file's bytes, read in pieces so the percentage can move as they come in.
QHash<QString, QByteArray> readModel(const QString& dir, const std::function<void(int)>& progress) {
    // The sizes are summed before any reading, so that the percentage has a fixed denominator.
    qint64 total = 0;
    for (const QString& name : speechModelFiles())
        total += QFileInfo(dir + QLatin1Char('/') + name).size();
    LoadProgress figure(total);
    constexpr qint64 PIECE = 1 << 20;
    QHash<QString, QByteArray> files;
    for (const QString& name : speechModelFiles()) {
        QFile file(dir + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                QStringLiteral("the speech model's %1 could not be read").arg(name).toStdString());
        // This reference into the hash stays valid because nothing else is inserted until the file
        // has been read to its end.
        QByteArray& bytes = files[name];
        while (!file.atEnd()) {
            const QByteArray piece = file.read(PIECE);
            // An empty piece before the end of the file means the read failed; without this throw
            // the loop would never finish.
            if (piece.isEmpty())
                throw std::runtime_error(
                    QStringLiteral("the speech model's %1 could not be read").arg(name).toStdString());
            bytes.append(piece);
            if (const std::optional<int> percent = figure.update(name, bytes.size()); percent && progress)
                progress(*percent);
        }
    }
    return files;
}

QJsonObject jsonObject(const QHash<QString, QByteArray>& files, const QString& name) {
    QJsonParseError error{};
    // A name that is not in the hash gives empty bytes, which fail to parse and are reported as
    // damaged.
    const QJsonDocument doc = QJsonDocument::fromJson(files.value(name), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error(QStringLiteral("the speech model's %1 is damaged").arg(name).toStdString());
    return doc.object();
}

} // namespace

DecoderShape decoderShape(const QJsonObject& config) {
    DecoderShape shape;
    shape.layers = config.value(QLatin1String("decoder_layers")).toInt(shape.layers);
    shape.heads = config.value(QLatin1String("decoder_attention_heads")).toInt(shape.heads);
    // The model's width is shared out among the heads: 384 over 6 heads gives 64. Without d_model,
    // the product divided by the same heads gives back the default headDim, so heads has to be
    // read first.
    shape.headDim = config.value(QLatin1String("d_model")).toInt(shape.heads * shape.headDim) / shape.heads;
    return shape;
}

SpeechEngine::SpeechEngine(const QString& modelDir, const std::function<void(int)>& progress) {
    kernels_ = &speechKernels();
    const QString runtime = speechRuntimeLibrary();
    // Checked before the model is read, so a missing runtime is reported without loading the
    // weights.
    if (runtime.isEmpty()) throw std::runtime_error("the speech runtime is not installed");
    const QHash<QString, QByteArray> files = readModel(modelDir, progress);
    features_ = FeatureSettings::fromJson(jsonObject(files, QStringLiteral("preprocessor_config.json")));
    rules_ = DecodingRules::fromJson(jsonObject(files, QStringLiteral("generation_config.json")));
    tokenizer_ = SpeechTokenizer::fromJson(jsonObject(files, QStringLiteral("tokenizer.json")),
                                           jsonObject(files, QStringLiteral("tokenizer_config.json")));
    engine_ = kernels_->open(runtime, files.value(ENCODER_FILE), files.value(DECODER_FILE),
                             decoderShape(jsonObject(files, QStringLiteral("config.json"))));
}

QString SpeechEngine::transcribe(const QVector<float>& samples) {
    // Encoding comes first: it supplies the encoder output that every decoder step uses and
    // empties the cache left by the previous transcript.
    kernels_->encode(engine_, logMelFeatures(samples, features_), features_.melBins, features_.frames());
    const QVector<int> tokens =
        greedyDecode(rules_, [this](const QVector<qint64>& fresh) { return kernels_->next(engine_, fresh); });
    return tokenizer_.decode(tokens);
}

} // namespace wn
