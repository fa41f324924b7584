#pragma once
// Carrying a page's annotations over when the page is copied into another PDF.
#include "pdfio/mupdf.h"

namespace wn::mupdf {

// Copies the visible annotations of page `index` of `source` onto `target` (already grafted through `map`).
// Each copy keeps what it looks like and says, but no link back into the source file (its page, its parent
// field, its pop-up), so copying a page never drags the rest of its file along.
void copyAnnotations(fz_context* ctx, pdf_graft_map* map, pdf_document* source, int index, pdf_obj* target);

} // namespace wn::mupdf
