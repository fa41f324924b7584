#pragma once
#include "model/document.h"
#include "model/page_ops.h"

namespace wn {

// Aligns the document's PDF pages with the PDF actually opened: one size per PDF page (index 0 first) and,
// when the file has a label table, one label per page. Returns whether anything changed.
bool reconcilePages(Document& doc, const QVector<PageDims>& sizes,
                    const std::optional<QVector<std::optional<QString>>>& labels);

} // namespace wn
