#pragma once
// The speech model loaded: its engine library, the runtime, the weights, the tokenizer and the settings from
// its configuration files. Not thread-safe: one thread owns it.
#include "transcribe/greedy_decoding.h"
#include "transcribe/log_mel.h"
#include "transcribe/speech_kernels.h"
#include "transcribe/tokenizer.h"

#include <QJsonObject>
#include <QString>
#include <QVector>
#include <functional>

namespace wn {

// The merged decoder's cache shape, from the model's config.json; a setting it lacks keeps tiny.en's.
DecoderShape decoderShape(const QJsonObject& config);

class SpeechEngine {
  public:
    // Loads everything from `modelDir`, calling `progress` with the percentage of the model files read as it
    // rises (at most 99); throws std::runtime_error with the reason. The engine is kept for the rest of the
    // run.
    SpeechEngine(const QString& modelDir, const std::function<void(int percent)>& progress);
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    const FeatureSettings& features() const { return features_; }

    // The text heard in the first window of `samples` (one channel at features().sampleRate), as the model
    // writes it.
    QString transcribe(const QVector<float>& samples);

  private:
    FeatureSettings features_;
    DecodingRules rules_;
    SpeechTokenizer tokenizer_;
    const SpeechKernels* kernels_ = nullptr;
    void* engine_ = nullptr;
};

} // namespace wn
