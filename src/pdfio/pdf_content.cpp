#include "pdfio/pdf_content.h"

#include "pdfio/standard_font.h"

namespace wn {

QByteArray pdfNumber(double v) {
    QByteArray text = QByteArray::number(v, 'f', 4);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

void PdfContent::write(std::initializer_list<double> numbers, const char* op) {
    for (double v : numbers)
        ops += pdfNumber(v) + ' ';
    ops += op;
    ops += '\n';
}

void PdfContent::save() {
    saved.append(state);
    write({}, "q");
}

void PdfContent::restore() {
    if (saved.isEmpty()) return;
    state = saved.takeLast();
    write({}, "Q");
}

void PdfContent::setStrokeColour(const PdfColour& colour) {
    if (state.stroke == colour) return;
    state.stroke = colour;
    write({colour.r, colour.g, colour.b}, "RG");
}

void PdfContent::setFillColour(const PdfColour& colour) {
    if (state.fill == colour) return;
    state.fill = colour;
    write({colour.r, colour.g, colour.b}, "rg");
}

void PdfContent::setLineWidth(double width) {
    if (state.lineWidth == width) return;
    state.lineWidth = width;
    write({width}, "w");
}

void PdfContent::setFillOpacity(double opacity) {
    qsizetype i = opacities.indexOf(opacity);
    if (i < 0) {
        i = opacities.size();
        opacities.append(opacity);
    }
    ops += "/G" + QByteArray::number(i) + " gs\n";
}

void PdfContent::strokeLine(QPointF from, QPointF to) {
    write({from.x(), from.y()}, "m");
    write({to.x(), to.y()}, "l");
    write({}, "S");
}

void PdfContent::fillRect(const QRectF& rect) {
    fillRects({rect});
}

void PdfContent::fillRects(const QVector<QRectF>& rects) {
    if (rects.isEmpty()) return;
    for (const QRectF& r : rects)
        write({r.x(), r.y(), r.width(), r.height()}, "re");
    write({}, "f");
}

void PdfContent::showText(const QString& standardFont, double size, QPointF origin, const QString& text) {
    const QByteArray encoded = winAnsiEncode(text);
    qsizetype i = fontNames.indexOf(standardFont);
    if (i < 0) {
        i = fontNames.size();
        fontNames.append(standardFont);
    }
    ops += "BT\n/F" + QByteArray::number(i) + ' ' + pdfNumber(size) + " Tf\n";
    write({origin.x(), origin.y()}, "Td");
    ops += '<' + encoded.toHex() + "> Tj\nET\n";
}

} // namespace wn
