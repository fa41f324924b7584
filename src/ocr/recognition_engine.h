#pragma once
// Tesseract with the English model loaded, reading one page at a time. Not thread-safe: one thread owns it.
// Tesseract itself is in a library of its own, loaded when the first engine is made.
#include "ocr/recognised_page.h"

#include <QImage>
#include <QString>

namespace wn {

class RecognitionEngine {
  public:
    // Loads eng.traineddata from `modelDir`; throws std::runtime_error ("OCR failed: …") when it cannot, or
    // when Tesseract's library cannot be loaded.
    explicit RecognitionEngine(const QString& modelDir);
    ~RecognitionEngine();
    RecognitionEngine(const RecognitionEngine&) = delete;
    RecognitionEngine& operator=(const RecognitionEngine&) = delete;

    // One recognition pass over an 8-bit grey image: the text, then the word and line boxes of that same
    // pass. The engine's copy of the image and its results are cleared afterwards, whatever happens; the
    // model stays loaded.
    RecognisedPage recognise(const QImage& grey);

  private:
    const struct OcrKernels* kernels_ = nullptr;
    void* engine_ = nullptr;
};

} // namespace wn
