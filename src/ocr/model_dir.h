#pragma once
// Where the trained recognition models are installed.
#include <QString>

namespace wn {

// The first folder holding eng.traineddata: beside the program (lib/ocr/lang, or ../lib/ocr/lang from a bin
// folder), the source tree's lib/ocr/lang when running from a build, then the system's Tesseract data.
// Empty when none has it.
QString ocrModelDir();

} // namespace wn
