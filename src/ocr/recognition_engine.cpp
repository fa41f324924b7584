/*
 * Reaches the recognition library through a table of function pointers fetched at run time. The
 * constructor gets the table and opens an engine handle with it; recognition and destruction pass
 * that handle back through the same table. The loaded table and the message of a failed load are
 * both kept for the life of the process, under one lock.
 */
#include "ocr/recognition_engine.h"

#include "model/shipped_files.h"
#include "ocr/ocr_kernels.h"

#include <mutex>
#include <stdexcept>

namespace wn {

namespace {

// Loads the engine's library on the first call; later calls reuse it. Throws std::runtime_error.
const OcrKernels& ocrKernels() {
    static std::mutex lock;
    static const OcrKernels* loaded = nullptr;
    static QString failure;
    const std::lock_guard guard(lock);
    if (loaded) return *loaded;
    // Empty until a load has failed; after that each call skips the load and throws the same
    // message again.
    if (failure.isEmpty()) {
        QString error;
        using Entry = const OcrKernels* (*)();
        if (auto entry = reinterpret_cast<Entry>(
                loadShippedModule(QStringLiteral(WN_OCR_ENGINE), "wnOcrKernels", &error))) {
            loaded = entry();
            return *loaded;
        }
        failure = QStringLiteral("OCR failed: the recognition library could not be loaded: %1").arg(error);
    }
    throw std::runtime_error(failure.toStdString());
}

} // namespace

RecognitionEngine::RecognitionEngine(const QString& modelDir) {
    if (modelDir.isEmpty())
        throw std::runtime_error(
            "OCR failed: the English recognition model (eng.traineddata) is not installed.");
    kernels_ = &ocrKernels();
    engine_ = kernels_->open(modelDir);
}

RecognitionEngine::~RecognitionEngine() {
    // Runs only for a fully constructed object, so a throw from open never leads to a close.
    kernels_->close(engine_);
}

RecognisedPage RecognitionEngine::recognise(const QImage& grey) {
    Q_ASSERT(grey.format() == QImage::Format_Grayscale8);
    return kernels_->recognise(engine_, grey);
}

} // namespace wn
