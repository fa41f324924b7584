/*
 * Converts the character lines that readPage collects into two forms in page space: itemsOf makes
 * one text run per line, and layerOf keeps each character with its outline. The PdfDocument
 * methods choose what to read through flags and pass the lines on with the page's PageSpace, which
 * maps MuPDF coordinates.
 */
#include "pdfio/content_reader.h"

#include <QJsonArray>

namespace wn {

using namespace mupdf;

QJsonObject TextItem::toJson() const {
    QJsonArray t;
    for (double v : transform)
        t.append(v);
    return {{"str", str}, {"transform", t}, {"width", width}, {"height", height}};
}

namespace {

// A character as QString::fromUcs4 writes it, without its per-call cost: past the basic plane, as a surrogate
// pair.
void appendChar(QString& s, int c) {
    const char32_t code = char32_t(c);
    // U+1F600 becomes the pair D83D DE00, so a string can hold more QChars than the line has
    // characters.
    if (QChar::requiresSurrogates(code)) {
        s += QChar(QChar::highSurrogate(code));
        s += QChar(QChar::lowSurrogate(code));
    } else {
        s += QChar(char16_t(code));
    }
}

QString lineText(const CharLine& line) {
    QString text;
    text.reserve(qsizetype(line.chars.size()));
    for (const LineChar& ch : line.chars)
        appendChar(text, ch.c);
    return text;
}

QString charText(int c) {
    QString text;
    appendChar(text, c);
    return text;
}

// One item per line: its text, and its first character's size and baseline origin with the line's direction.
QVector<TextItem> itemsOf(const std::vector<CharLine>& lines, const PageSpace& space) {
    QVector<TextItem> items;
    items.reserve(qsizetype(lines.size()));
    for (const CharLine& line : lines) {
        TextItem item;
        item.str = lineText(line);
        // Also protects front() and back() below, which are undefined on an empty line.
        if (item.str.isEmpty()) continue;

        const LineChar& first = line.chars.front();
        const LineChar& last = line.chars.back();
        // The baseline's direction and the run's extent along it, measured in MuPDF's space, then mapped.
        const fz_point dir = fz_transform_vector(line.dir, space.fromFitz);
        // The mapped direction may not have length 1, so it is normalised here; a zero vector
        // falls back to horizontal, (1, 0).
        const double length = std::hypot(dir.x, dir.y);
        const double ux = length > 0 ? dir.x / length : 1, uy = length > 0 ? dir.y / length : 0;
        const QPointF origin = space.mapFitz(first.origin);
        // The lower-right corner of the last character, so the width includes that character and
        // not just its origin.
        const QPointF end = space.mapFitz(last.quad.lr);
        const double size = first.size;

        // The second axis is the first turned a quarter anticlockwise. At size 12, level text
        // gives 12 0 0 12 and text running up the page gives 0 12 -12 0.
        item.transform = {clean(size * ux), clean(size * uy),  clean(-size * uy),
                          clean(size * ux), clean(origin.x()), clean(origin.y())};
        // Projects origin-to-end onto the baseline: from (100, 200) to (150, 198) on level text
        // the width is 50, and the drop of 2 adds nothing. A negative extent becomes 0.
        item.width = clean(std::max(0.0, (end.x() - origin.x()) * ux + (end.y() - origin.y()) * uy));
        item.height = clean(size);
        items.append(item);
    }
    return items;
}

// Keeps empty lines, which itemsOf skips, so an index into the layer need not match one into the
// items.
QVector<TextLine> layerOf(const std::vector<CharLine>& lines, const PageSpace& space) {
    QVector<TextLine> layer;
    layer.reserve(qsizetype(lines.size()));
    for (const CharLine& line : lines) {
        TextLine out;
        out.chars.reserve(qsizetype(line.chars.size()));
        for (const LineChar& ch : line.chars) {
            // Corners go round the outline; swapping the last two would make the polygon cross
            // itself.
            const QPolygonF quad{space.mapFitz(ch.quad.ul), space.mapFitz(ch.quad.ur), space.mapFitz(ch.quad.lr),
                                 space.mapFitz(ch.quad.ll)};
            out.chars.append({charText(ch.c), quad, space.mapFitz(ch.origin), ch.size});
        }
        layer.append(out);
    }
    return layer;
}

} // namespace

QVector<TextItem> PdfDocument::textItems(int index) const {
    return itemsOf(readPage(*d, index, ReadText).lines, d->space(index));
}

QVector<TextLine> PdfDocument::textLayer(int index) const {
    return layerOf(readPage(*d, index, ReadText).lines, d->space(index));
}

PageContent PdfDocument::content(int index) const {
    // One read with both flags serves all three parts, so the items and the layer come from the
    // same lines.
    PageRead read = readPage(*d, index, ReadOperators | ReadText);
    return {QVector<PdfOperator>(read.operators.begin(), read.operators.end()),
            itemsOf(read.lines, d->space(index)), layerOf(read.lines, d->space(index))};
}

} // namespace wn
