#pragma once
// The pdf_processor a page read feeds: it writes down the drawing operators and hands what decides the text
// to a TextShow. MuPDF's content interpreter drives it; so does ContentScan, which reads common content
// faster and drives the same callbacks the same way.
#include "pdfio/content_ops.h"
#include "pdfio/text_show.h"

#include <vector>

namespace wn::mupdf {

class ContentScan;

struct PageProcessor {
    pdf_processor super;
    std::vector<PdfOperator>* ops; // null: operators not wanted
    TextShow* text;                // null: text not wanted
    pdf_document* doc;
    int depth;         // of the form being read
    ContentScan* scan; // set while ContentScan drives: it reads the forms too
};

// Text callbacks are installed only when `text` is given.
pdf_processor* newPageProcessor(fz_context* ctx, pdf_document* doc, std::vector<PdfOperator>* ops,
                                TextShow* text);

PageProcessor* pageProcessor(pdf_processor* proc);
// The text being followed, unless it is not wanted or no longer can be.
TextShow* followedText(pdf_processor* proc);

void dropProcessor(fz_context* ctx, pdf_processor* proc);
using OwnedProcessor = Owned<pdf_processor, dropProcessor>;

} // namespace wn::mupdf
