#include "export/page_marks.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {
constexpr double EDGE = 24; // page numbers and the credit mark keep this far from the edges
const QString PRODUCT = QStringLiteral("Wispel Notes");
const QString MAKER = QStringLiteral("WISPEL EDUCATION");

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
    const double size = std::clamp(numberOr(numbering.size, 9), 6.0, 16.0);
    const double first = numberOr(numbering.start, 1);
    const double last = first + count - 1;
    const QString n = QString::number(first + index);
    QString label = n;
    if (numbering.format == QLatin1String("page-n"))
        label = QStringLiteral("Page %1").arg(n);
    else if (numbering.format == QLatin1String("n-of-m"))
        label = QStringLiteral("%1 of %2").arg(n, QString::number(last));

    const double width = face.width(label, size);
    const QString& pos = numbering.position;
    double x = (page.width() - width) / 2;
    if (pos.endsWith(QLatin1String("-left")))
        x = EDGE;
    else if (pos.endsWith(QLatin1String("-right")))
        x = page.width() - EDGE - width;
    const double y = pos.startsWith(QLatin1String("top-")) ? page.height() - EDGE - size : EDGE;
    out.setFillColour({0.42, 0.42, 0.45});
    out.showText(face, size, {x, y}, label);
}

void drawCreditMark(PdfContent& out, const ExportFaces& faces, double pageWidth) {
    const PdfFont& bold = faces.standard(QStringLiteral("Helvetica-Bold"));
    const PdfFont& regular = faces.standard(QStringLiteral("Helvetica"));
    const double nameSize = 7.5, lineSize = 4.4, tile = 11, gap = 4;
    const double textWidth =
        std::max(bold.width(PRODUCT, nameSize), regular.width(MAKER, lineSize) + lineSize * 0.9);
    const double right = pageWidth - EDGE;
    const double left = right - (tile + gap + textWidth);
    const double base = EDGE;

    out.save();
    out.setOpacity(0.72);
    out.setFillColour({0.11, 0.11, 0.12});
    out.fillRoundedRect(QRectF(left, base - 1.5, tile, tile), 2.6);
    out.restore();

    out.save();
    out.setOpacity(0.95);
    out.setFillColour({1, 0.58, 0});
    out.showText(bold, tile * 0.62, {left + 2.86, base + 1.4}, PRODUCT.left(1));
    out.restore();

    out.save();
    out.setOpacity(0.9);
    out.setFillColour({0.42, 0.42, 0.46});
    out.showText(bold, nameSize, {left + tile + gap, base + 4.4}, PRODUCT);
    out.restore();

    // The writer has no letter spacing: each letter is placed by hand.
    out.save();
    out.setOpacity(0.8);
    out.setFillColour({0.62, 0.62, 0.66});
    double x = left + tile + gap;
    for (const QChar letter : MAKER) {
        out.showText(regular, lineSize, {x, base - 0.6}, QString(letter));
        x += regular.width(QString(letter), lineSize) + lineSize * 0.055;
    }
    out.restore();
}

} // namespace wn
