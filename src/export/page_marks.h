#pragma once
// What goes on every page of the finished file after its own content: the page number and the credit mark.
#include "export/export_faces.h"
#include "pdfio/pdf_content.h"

#include <QSizeF>

namespace wn {

// Page `index` (from 0) of `count`, numbered as `numbering` says, 24 points in from the edges.
void drawPageNumber(PdfContent& out, const ExportFaces& faces, const Numbering& numbering, int index,
                    int count, QSizeF page);
// The small credit in the bottom-right corner, built from shapes and standard fonts only.
void drawCreditMark(PdfContent& out, const ExportFaces& faces, double pageWidth);

} // namespace wn
