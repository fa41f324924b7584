#pragma once
// The files the speech engine loads, and where they are.
#include <QString>
#include <QStringList>

namespace wn {

inline const QString ENCODER_FILE = QStringLiteral("encoder_model_quantized.onnx");
inline const QString DECODER_FILE = QStringLiteral("decoder_model_merged_quantized.onnx");

// The seven model files, the order they are read in: the small configuration files first, the weights last.
const QStringList& speechModelFiles();
// The runtime binary shipped beside the program (lib/onnxruntime/libonnxruntime.so, or the source tree's when
// running from a build); empty when there is none.
QString speechRuntimeLibrary();
// The engine's own library, where it is; empty when there is none.
QString speechEngineLibrary();
// Whether `dir` holds every one of speechModelFiles().
bool speechModelPresent(const QString& dir);

} // namespace wn
