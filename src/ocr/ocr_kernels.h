#pragma once
// The recognition engine's own work, done by Tesseract. It lives in a library of its own, loaded the first
// time a page is recognised and kept for the rest of the run, so a program that never recognises a page never
// loads Tesseract and its many libraries.
#include "ocr/recognised_page.h"

#include <QImage>

namespace wn {

struct OcrKernels {
    // An engine with the English model from `modelDir` loaded; throws std::runtime_error ("OCR failed: …")
    // when it cannot be.
    void* (*open)(const QString& modelDir);
    // One recognition pass over an 8-bit grey image (see RecognitionEngine::recognise); throws
    // std::runtime_error ("OCR failed: …").
    RecognisedPage (*recognise)(void* engine, const QImage& grey);
    void (*close)(void* engine);
};

} // namespace wn
