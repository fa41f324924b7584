#pragma once
// The loaded face behind a PdfFont; shared by the pdfio sources that write it into a file.
#include "pdfio/mupdf.h"
#include "pdfio/pdf_font.h"

namespace wn {

struct PdfFont::Impl {
    mupdf::Context ctx;
    fz_font* font = nullptr;
    QString standardName; // empty for an embedded file
    QByteArray subsetTag; // "ABCDEF" for a subset file, else empty
    QByteArray file;      // the bytes an embedded face was read from
    ~Impl() { fz_drop_font(ctx, font); }
};

} // namespace wn
