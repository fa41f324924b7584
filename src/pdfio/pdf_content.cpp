/*
 * Collects drawing calls as the text of PDF operators. The setters for colours, line width, cap
 * and dash remember the last value written and add nothing when it is repeated; save and restore
 * keep that memory in step with the reader's q/Q stack. Fonts, opacities, images and forms are
 * named by their index in lists kept beside the operators, so the two are only usable together.
 */
#include "pdfio/pdf_content.h"

namespace wn {

// Trimming stops once the point itself is gone, so 1.5000 becomes 1.5 and 100.0000 becomes 100,
// not 1.
QByteArray pdfNumber(double v) {
    QByteArray text = QByteArray::number(v, 'f', 4);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    // A tiny negative such as -0.00001 can round to -0.0000, which the loop trims to -0.
    return text == "-0" ? QByteArray("0") : text;
}

namespace {

// The place of `value` in `list`, appended when it is not there yet.
template <class T> qsizetype slot(QVector<T>& list, const T& value) {
    // The index goes into a resource name already written to the operators, so entries are
    // appended and never moved or removed.
    qsizetype i = list.indexOf(value);
    if (i < 0) {
        i = list.size();
        list.append(value);
    }
    return i;
}

} // namespace

void PdfContent::write(std::initializer_list<double> numbers, const char* op) {
    for (double v : numbers)
        ops += pdfNumber(v) + ' ';
    ops += op;
    ops += '\n';
}

void PdfContent::save() {
    // The current state is copied, not reset, because q lets the inner drawing inherit everything
    // set so far.
    saved.append(state);
    write({}, "q");
}

void PdfContent::restore() {
    // An unmatched call writes nothing, so no Q appears without its q.
    if (saved.isEmpty()) return;
    // After Q the reader is back at the older values; comparing with the inner ones would make a
    // setter skip an operator that is needed.
    state = saved.takeLast();
    write({}, "Q");
}

void PdfContent::transform(const QTransform& t) {
    write({t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}, "cm");
}

void PdfContent::setStrokeColour(const PdfColour& colour) {
    // The remembered value starts out unset, so the first colour is written even when it is black.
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

void PdfContent::setLineCap(Cap cap) {
    if (state.cap == cap) return;
    state.cap = cap;
    write({double(int(cap))}, "J");
}

void PdfContent::setDash(const QVector<double>& pattern) {
    if (state.dash == pattern) return;
    state.dash = pattern;
    // {3, 2} gives "[3 2] 0 d"; an empty pattern gives "[] 0 d", a solid line.
    ops += '[';
    for (qsizetype i = 0; i < pattern.size(); ++i)
        ops += (i ? " " : "") + pdfNumber(pattern[i]);
    ops += "] 0 d\n";
}

void PdfContent::setOpacity(double opacity) {
    // Opacity is not part of State: each call writes its gs, and only the resource entry is shared
    // when exactly the same value was used before.
    const qsizetype i = slot(opacityList, opacity);
    ops += "/G" + QByteArray::number(i) + " gs\n";
}

void PdfContent::strokeLine(QPointF from, QPointF to) {
    strokeLines({QLineF(from, to)});
}

void PdfContent::strokeLines(const QVector<QLineF>& lines) {
    if (lines.isEmpty()) return;
    for (const QLineF& l : lines) {
        write({l.x1(), l.y1()}, "m");
        write({l.x2(), l.y2()}, "l");
    }
    write({}, "S");
}

void PdfContent::strokePath(const QPainterPath& path) {
    if (path.isEmpty()) return;
    // The join is not remembered in State, so it is written for each path and stays in force until
    // a restore.
    write({1}, "j");
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            write({e.x, e.y}, "m");
        } else if (e.isLineTo()) {
            write({e.x, e.y}, "l");
        } else if (e.isCurveTo()) {
            // Qt stores a cubic curve as three elements: the first control point, the second and
            // the end point. Skipping two here, plus the loop's own step, moves on to the next
            // piece.
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            write({e.x, e.y, c2.x, c2.y, end.x, end.y}, "c");
            i += 2;
        }
    }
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

void PdfContent::strokeRect(const QRectF& rect) {
    write({rect.x(), rect.y(), rect.width(), rect.height()}, "re");
    write({}, "S");
}

namespace {
// How far a cubic Bézier's control points sit along the tangents to trace a quarter circle.
constexpr double KAPPA = 0.5522847498;
} // namespace

void PdfContent::fillRoundedRect(const QRectF& r, double radius) {
    // The distance of each control point from its corner: a radius of 10 gives about 4.4772. The
    // radius is used as given, so it must be at most half the shorter side for the corners not to
    // overlap.
    const double k = radius * (1 - KAPPA);
    const double x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom(); // y0 is the lower edge here
    write({x0 + radius, y0}, "m");
    write({x1 - radius, y0}, "l");
    write({x1 - k, y0, x1, y0 + k, x1, y0 + radius}, "c");
    write({x1, y1 - radius}, "l");
    write({x1, y1 - k, x1 - k, y1, x1 - radius, y1}, "c");
    write({x0 + radius, y1}, "l");
    write({x0 + k, y1, x0, y1 - k, x0, y1 - radius}, "c");
    write({x0, y0 + radius}, "l");
    write({x0, y0 + k, x0 + k, y0, x0 + radius, y0}, "c");
    write({}, "h f");
}

// Only builds the closed path, from the rightmost point through four quarter curves; the caller
// adds the operator that paints it. A box of 100 by 50 at the origin starts at (100, 25).
void PdfContent::ellipsePath(const QRectF& box) {
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    const double kx = rx * KAPPA, ky = ry * KAPPA;
    write({c.x() + rx, c.y()}, "m");
    write({c.x() + rx, c.y() + ky, c.x() + kx, c.y() + ry, c.x(), c.y() + ry}, "c");
    write({c.x() - kx, c.y() + ry, c.x() - rx, c.y() + ky, c.x() - rx, c.y()}, "c");
    write({c.x() - rx, c.y() - ky, c.x() - kx, c.y() - ry, c.x(), c.y() - ry}, "c");
    write({c.x() + kx, c.y() - ry, c.x() + rx, c.y() - ky, c.x() + rx, c.y()}, "c");
    write({}, "h");
}

void PdfContent::fillEllipse(const QRectF& box) {
    ellipsePath(box);
    write({}, "f");
}

void PdfContent::strokeEllipse(const QRectF& box) {
    ellipsePath(box);
    write({}, "S");
}

void PdfContent::showText(const PdfFont& font, double size, QPointF origin, const QString& text) {
    // Encoding comes first because it can throw; at this point neither the operators nor the font
    // list have changed.
    const QByteArray encoded = font.encode(text);
    qsizetype i = 0;
    while (i < fontList.size() && !fontList[i].sameFace(font))
        ++i;
    if (i == fontList.size()) fontList.append(font);
    ops += "BT\n/F" + QByteArray::number(i) + ' ' + pdfNumber(size) + " Tf\n";
    // BT resets the text position, so this offset is the origin itself and not relative to earlier
    // text.
    write({origin.x(), origin.y()}, "Td");
    ops += '<' + encoded.toHex() + "> Tj\nET\n";
}

void PdfContent::showText(const QString& standardFont, double size, QPointF origin, const QString& text) {
    // Reusing a listed face saves loading it again. f refers into fontList, which the other
    // overload leaves unchanged because it finds the same face there.
    for (const PdfFont& f : fontList) {
        if (f.isStandard() && f.name() == standardFont) return showText(f, size, origin, text);
    }
    showText(PdfFont::standard(standardFont), size, origin, text);
}

void PdfContent::drawImage(int imageId) {
    // Names follow the order of first use, not the writer's id: if image 7 is the first one drawn,
    // it is /I0.
    const qsizetype i = slot(imageList, imageId);
    ops += "/I" + QByteArray::number(i) + " Do\n";
}

void PdfContent::drawForm(int formId) {
    const qsizetype i = slot(formList, formId);
    ops += "/X" + QByteArray::number(i) + " Do\n";
}

} // namespace wn
