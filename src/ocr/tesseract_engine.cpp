// Tesseract at work: the library the recognition engine loads on first need.
#include "ocr/ocr_kernels.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <omp.h>
#include <stdexcept>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace wn {

namespace {

// Stored pages are A4 at 1273 by 1800 pixels, about 150 dots per inch. Decoded pixels carry no resolution,
// and without one Tesseract guesses and complains.
constexpr int STORED_PAGE_DPI = 150;

// Takes ownership of a string Tesseract allocated.
QString takeText(char* text) {
    const std::unique_ptr<char[]> owned(text);
    return QString::fromUtf8(text).trimmed();
}

// Every box at `level` that holds text, in reading order.
QVector<RecognitionBox> boxesAt(tesseract::ResultIterator& it, tesseract::PageIteratorLevel level) {
    QVector<RecognitionBox> boxes;
    it.Begin();
    do {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!it.BoundingBox(level, &left, &top, &right, &bottom)) continue;
        const QString text = takeText(it.GetUTF8Text(level));
        if (text.isEmpty()) continue;
        float typeHeight = 0, descenders = 0, ascenders = 0;
        it.RowAttributes(&typeHeight, &descenders, &ascenders);
        boxes.append({double(left), double(top), double(right), double(bottom), text,
                      double(it.Confidence(level)), double(typeHeight)});
    } while (it.Next(level));
    return boxes;
}

void* openEngine(const QString& modelDir) {
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    // Tesseract spreads each page over OpenMP threads that spin while they wait. On two cores shared with the
    // interface and other work that made a page several times slower than reading it on this thread alone.
    // Tesseract is the program's only OpenMP user.
    omp_set_max_active_levels(0);
    // Tesseract writes its notes (resolution guesses, empty pages) to stderr unless given a file.
    api->SetVariable("debug_file", "/dev/null");
    if (api->Init(QFile::encodeName(modelDir).constData(), "eng") != 0)
        throw std::runtime_error(
            QStringLiteral("OCR failed: the English recognition model in %1 could not be loaded.")
                .arg(modelDir)
                .toStdString());
    return api.release();
}

RecognisedPage recognisePage(void* engine, const QImage& grey) {
    auto* api = static_cast<tesseract::TessBaseAPI*>(engine);
    RecognisedPage page;
    page.width = grey.width();
    page.height = grey.height();
    const auto clear = qScopeGuard([api] { api->Clear(); });
    api->SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    api->SetSourceResolution(STORED_PAGE_DPI);
    if (api->Recognize(nullptr) != 0)
        throw std::runtime_error("OCR failed: the page could not be recognised.");
    // Both read the results of the pass just made; neither recognises again.
    page.text = takeText(api->GetUTF8Text());
    // Dust and stray marks read as dots and dashes; a page with no letter or digit has no text.
    if (std::none_of(page.text.cbegin(), page.text.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        page.text.clear();
    if (const std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator()); it) {
        page.words = boxesAt(*it, tesseract::RIL_WORD);
        page.lines = boxesAt(*it, tesseract::RIL_TEXTLINE);
    }
    return page;
}

void closeEngine(void* engine) {
    delete static_cast<tesseract::TessBaseAPI*>(engine);
}

} // namespace

} // namespace wn

extern "C" Q_DECL_EXPORT const wn::OcrKernels* wnOcrKernels() {
    static const wn::OcrKernels kernels{wn::openEngine, wn::recognisePage, wn::closeEngine};
    return &kernels;
}
