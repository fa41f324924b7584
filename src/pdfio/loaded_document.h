#pragma once
// Opening a worksheet's bytes: the engine's document and an untouched copy for the writer.
#include "pdfio/pdf_document.h"

namespace wn {

struct LoadedDocument {
    std::unique_ptr<PdfDocument> doc; // reads and draws from its own copy of the bytes
    QByteArray pristine;              // a separate copy, never handed to the engine
};

// Leaves the caller's buffer untouched. Throws PdfError for a damaged or password-protected file.
LoadedDocument loadDocument(const QByteArray& bytes);

} // namespace wn
