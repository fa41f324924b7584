#pragma once
// The speech model's work, done by ONNX Runtime. It lives in a library of its own, loaded the first time a
// voice note is transcribed and kept for the rest of the run, so a run that never transcribes never loads the
// runtime. Every call is made from one thread.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace wn {

// The merged decoder's cache: per layer a key and a value of the decoder's own tokens and of the encoder's
// output, each [1, heads, length, headDim].
struct DecoderShape {
    int layers = 4;
    int heads = 6;
    int headDim = 64;
};

struct SpeechKernels {
    // Loads the runtime binary `runtimeLibrary` and makes the encoder and the merged decoder from their model
    // files' bytes, to run on one thread; throws std::runtime_error with the reason. The engine is kept for
    // the rest of the run.
    void* (*open)(const QString& runtimeLibrary, const QByteArray& encoder, const QByteArray& decoder,
                  DecoderShape shape);
    // Runs the encoder over input features [1, melBins, frames] and starts a new transcript: the decoder's
    // cache is emptied.
    void (*encode)(void* engine, const QVector<float>& features, int melBins, int frames);
    // Feeds the decoder the tokens after those fed since encode and returns the logits of the next one.
    QVector<float> (*next)(void* engine, const QVector<qint64>& tokens);
};

} // namespace wn
