#pragma once
// Voice notes turned into text on this device, by the Whisper tiny.en speech model run with ONNX Runtime.
// Nothing of it is loaded until the first transcription of a run; after that it stays loaded.
#include <QByteArray>
#include <QFuture>
#include <QString>
#include <functional>

namespace wn {

// The size of the runtime and the model together, as the student is told before the first load.
inline constexpr int MODEL_MB = 53;
inline const QString MODEL_NOT_INSTALLED =
    QStringLiteral("Transcription needs the speech model, which is not installed.");

// The folder holding the speech model files (encoder_model_quantized.onnx,
// decoder_model_merged_quantized.onnx, tokenizer.json, config.json, generation_config.json,
// preprocessor_config.json, tokenizer_config.json): lib/models/whisper-tiny.en/ beside the program (installed
// or built), unless set. A folder set after the engine has loaded changes nothing in this run.
QString speechModelDir();
void setSpeechModelDir(const QString& dir);

// Whether transcribing needs no download: the engine is already loaded in this run, or every file it loads is
// present (the engine's library, the runtime and the seven model files). Any failure of the check answers
// false.
bool isModelReady();

// Transcribes a stored recording (`mime` e.g. "audio/wav"): decoded, mixed to one channel, resampled to the
// model's rate, the first 30 s heard (shorter recordings padded with silence), and the text trimmed, with the
// caption tags the model writes for silence or music ("[BLANK_AUDIO]", "(laughs)") removed and white space
// collapsed. All engine work runs on one thread of its own. The engine loads on the first call of the run,
// once; a failed load is remembered and reported again without retrying (a model that is not installed is not
// a failed load: it is looked for again next time). `status` is called on the caller's thread with "Getting
// the speech model… N%" while loading (never backwards, never over 99), then "Listening…". The future yields
// the transcript (possibly empty) or fails with an exception whose what() is the reason (MODEL_NOT_INSTALLED
// when the model files are missing; the decoding reason for audio that cannot be read).
QFuture<QString> transcribeAudio(const QByteArray& audio, const QString& mime,
                                 std::function<void(const QString& status)> status = {});

} // namespace wn
