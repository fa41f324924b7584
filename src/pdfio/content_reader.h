#pragma once
// One read of a page's content for what the program takes from it: the drawing operators as written (page
// contents, forms inlined, then the annotations' appearances) and the text lines (page contents only, as
// MuPDF's structured text has them). Reading both at once parses the content once.
#include "pdfio/content_ops.h"
#include "pdfio/document_impl.h"
#include "pdfio/text_lines.h"

#include <vector>

namespace wn::mupdf {

struct PageRead {
    std::vector<PdfOperator> operators;
    std::vector<CharLine> lines;
};

enum ReadPart { ReadOperators = 1, ReadText = 2 };

// `parts`: the ReadPart values wanted. Throws a PdfError when the page cannot be read.
PageRead readPage(const PdfDocument::Impl& d, int index, int parts);

} // namespace wn::mupdf
