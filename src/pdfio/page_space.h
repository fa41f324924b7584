#pragma once
// The one place where MuPDF's page space (origin top-left, y down, the page's own rotation applied) and the
// PDF's raw user space are converted to this program's page space: points with the origin at the bottom-left
// corner of the visible page box, y up, unrotated.
#include "pdfio/mupdf.h"

#include <QPointF>
#include <QSizeF>
#include <QTransform>

namespace wn::mupdf {

struct PageSpace {
    QSizeF size;        // unrotated, in points
    int rotation = 0;   // the page's own /Rotate, snapped to a quarter turn
    fz_matrix fromFitz; // MuPDF page space → page space
    fz_matrix fromUser; // raw PDF user space (content streams, annotation rectangles) → page space

    // The size with the page's own rotation applied, as a view at scale 1 shows it.
    QSizeF rotatedSize() const { return rotation % 180 ? size.transposed() : size; }
    QPointF mapFitz(fz_point p) const;
    QPointF mapUser(double x, double y) const;
};

// Throws a PdfError when the page object cannot be read.
PageSpace pageSpace(fz_context* ctx, pdf_obj* pageObj);

fz_matrix toFz(const QTransform& t);

} // namespace wn::mupdf
