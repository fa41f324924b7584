/*
 * Draws paper into a PDF page by collecting all lines and dots in one content object, which goes
 * to the writer in a single call at the end. Positions pass through unflipped and unrounded, since
 * PDF pages also measure y upwards in points.
 */
#include "paper/paper_pdf.h"

#include "paper/paper_geometry.h"
#include "pdfio/pdf_writer.h"

namespace wn {

void drawPaperToPdf(PdfWriter& pdf, int index, const QString& paperId) {
    const QSizeF size = pdf.pageSize(index);
    const PaperGeometry geometry = paperGeometry(paperId, size.width(), size.height());

    PdfContent content;
    for (const PaperLine& line : geometry.lines) {
        const PaperInk& ink = paperInk(line.ink);
        content.setStrokeColour({ink.r, ink.g, ink.b});
        content.setLineWidth(ink.width);
        content.strokeLine({line.x1, line.y1}, {line.x2, line.y2});
    }
    if (!geometry.dots.isEmpty()) {
        const PaperInk& ink = paperInk(QStringLiteral("dot"));
        const double r = ink.width;
        // Gathered so that one fill covers every dot; a dot at 20, 20 spans 19.3 to 20.7 both
        // ways.
        QVector<QRectF> squares;
        squares.reserve(geometry.dots.size());
        for (const PaperDot& dot : geometry.dots)
            squares.append(QRectF(dot.x - r, dot.y - r, 2 * r, 2 * r));
        content.setFillColour({ink.r, ink.g, ink.b});
        content.fillRects(squares);
    }
    pdf.draw(index, content);
}

} // namespace wn
