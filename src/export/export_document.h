#pragma once
// Writing the finished copy of a document: a new PDF with everything the student added drawn in as plain
// PDF content. The stored worksheet and the document record are never touched.
#include "export/export_types.h"
#include "model/document.h"

namespace wn {

// `pristine` is the worksheet's own bytes, needed when a selected page comes from it. Fails before anything
// is drawn with PdfError ("No pages selected.", "The original file is not open, so its pages cannot be
// exported.", a font or worksheet the writer cannot read) or UnsupportedCharactersError. Runs on the calling
// thread; callers start it off the interface thread.
ExportResult exportDocument(const Document& doc, const std::optional<QByteArray>& pristine,
                            const ExportOptions& options = {});

} // namespace wn
