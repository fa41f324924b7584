#pragma once
// What a PdfDocument holds, shared by the sources that read different things from it.
#include "pdfio/mupdf.h"
#include "pdfio/page_space.h"
#include "pdfio/pdf_document.h"

#include <cmath>

namespace wn {

struct RenderControl::Cookie {
    fz_cookie c{};
};

struct PdfDocument::Impl {
    mupdf::Context ctx;
    pdf_document* doc = nullptr;
    int pages = 0;

    ~Impl() { pdf_drop_document(ctx, doc); }

    // Throws a PdfError for a page that does not exist.
    void checkIndex(int index) const;
    pdf_obj* pageObj(int index) const;
    mupdf::PageSpace space(int index) const;
    // The loaded page, dropped by the holder.
    pdf_page* loadPage(int index) const;
};

namespace mupdf {
// Float noise off a number read from MuPDF (595.280029 → 595.28).
inline double clean(double v) {
    return std::round(v * 1e4) / 1e4;
}
} // namespace mupdf

} // namespace wn
