#pragma once
// Paper drawn into a PDF page as real vector lines.
#include <QString>

namespace wn {

class PdfWriter;

// Draws paper `paperId` over page `index` of `pdf`, at the page's own size: every line at its exact place,
// every dot a filled square of side 1.4 points.
void drawPaperToPdf(PdfWriter& pdf, int index, const QString& paperId);

} // namespace wn
