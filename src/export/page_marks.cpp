/*
 * Draws the page number and the credit mark straight into a page's content, in PDF coordinates
 * with y growing upwards. Both measure their text with the faces they draw it in, then place it
 * from the page's size and the shared edge distance. The number uses standard families only, so
 * neither mark depends on loadFamilies having run.
 */
#include "export/page_marks.h"

#include "export/credit_mark.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {
constexpr double EDGE = 24; // page numbers and the credit mark keep this far from the edges

// A value that is absent, not a number or infinite takes the default.
double numberOr(const std::optional<double>& value, double fallback) {
    return value && std::isfinite(*value) ? *value : fallback;
}
} // namespace

void drawPageNumber(PdfContent& out, const ExportFaces& faces, const Numbering& numbering, int index,
                    int count, QSizeF page) {
    const QString family =
        numbering.family == QLatin1String("serif") || numbering.family == QLatin1String("mono")
            ? numbering.family
            : QStringLiteral("sans");
    const PdfFont& face = faces.face(family, false, false);
    // The default is filled in before the clamp, so a size that is not finite becomes 9, while 40
    // is held to 16.
    const double size = std::clamp(numberOr(numbering.size, 9), 6.0, 16.0);
    const double first = numberOr(numbering.start, 1);
    // The total shifts with the start: three pages starting at 5 run from "5 of 7" to "7 of 7".
    const double last = first + count - 1;
    const QString n = QString::number(first + index);
    QString label = n;
    if (numbering.format == QLatin1String("page-n"))
        label = QStringLiteral("Page %1").arg(n);
    else if (numbering.format == QLatin1String("n-of-m"))
        label = QStringLiteral("%1 of %2").arg(n, QString::number(last));

    const double width = face.width(label, size);
    const QString& pos = numbering.position;
    // Centred unless the position ends in a known side, so an unknown position also lands here.
    double x = (page.width() - width) / 2;
    if (pos.endsWith(QLatin1String("-left")))
        x = EDGE;
    else if (pos.endsWith(QLatin1String("-right")))
        x = page.width() - EDGE - width;
    // y is the text's baseline. At the top the size is taken off too, so the letters stay below
    // the margin: 842 − 24 − 9 = 809.
    const double y = pos.startsWith(QLatin1String("top-")) ? page.height() - EDGE - size : EDGE;
    out.setFillColour({0.42, 0.42, 0.45});
    out.showText(face, size, {x, y}, label);
}

void drawCreditMark(PdfContent& out, const ExportFaces& faces, double pageWidth) {
    const PdfFont& bold = faces.standard(QStringLiteral("Helvetica-Bold"));
    const PdfFont& regular = faces.standard(QStringLiteral("Helvetica"));
    const CreditMark mark = creditMark([&](const QString& text, bool isBold, double size) {
        return (isBold ? bold : regular).width(text, size);
    });
    // The layout starts at its own left edge, so its width is taken off to right-align it: on a
    // 595-point page a mark 100 wide starts at 471.
    const QPointF at(pageWidth - EDGE - mark.width, EDGE);
    const auto paint = [&](const CreditPaint& p) {
        out.setOpacity(p.opacity);
        out.setFillColour({p.r, p.g, p.b});
    };
    // Each piece is painted inside its own save and restore, so its opacity does not carry over to
    // what is drawn next.
    out.save();
    paint(mark.tilePaint);
    out.fillRoundedRect(mark.tile.translated(at), mark.tileRadius);
    out.restore();
    for (const CreditText& t : mark.texts) {
        out.save();
        paint(t.paint);
        out.showText(t.bold ? bold : regular, t.size, at + t.origin, t.text);
        out.restore();
    }
}

} // namespace wn
