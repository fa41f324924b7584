/*
 * Shows one page as a stack: a whole-page picture, sharper or newer tiles over it, then the text
 * selection and the paper's edge. Pictures come in day and night versions, and painting picks one
 * by night_. The selection is a pair of (line, character) places in text_, ordered and inclusive,
 * with -1 for none; copying, fragments and painting all walk it the same way, so it must be reset
 * whenever text_ is replaced.
 */
#include "editor/sheet.h"

#include <QPainter>
#include <algorithm>

namespace wn {

Sheet::Sheet(int pageNumber, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sheet"));
    setAccessibleName(QStringLiteral("Page %1").arg(pageNumber));
    // Qt no longer clears the widget before a paint, so each path through paintEvent has to cover
    // the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Sheet::setBackground(const QImage& day, const QImage& night, const QVector<TextLine>& text) {
    picture_ = background_ = day;
    nightPicture_ = nightBackground_ = night;
    text_ = text;
    // The old places index the text just replaced and could point past the end of the new one.
    clearSelection();
    update();
}

void Sheet::setNightBackground(const QImage& night) {
    // No repaint is needed: painting reads nightPicture_, not the background.
    nightBackground_ = night;
}

void Sheet::setPicture(const QImage& day, const QImage& night) {
    picture_ = day;
    nightPicture_ = night;
    update();
}

void Sheet::setTile(const Tile& tile) {
    tiles_.insert(tileKey(tile.place), tile);
    // Tile places are in device pixels, while update() takes widget units: at a ratio of 2, a tile
    // at (512, 0) of 256 by 256 covers (256, 0), 128 by 128. Rounding outward keeps partly covered
    // edge pixels in the repaint.
    update(QRectF(QPointF(tile.place.topLeft()) / devicePixelRatioF(),
                  QSizeF(tile.place.size()) / devicePixelRatioF())
               .toAlignedRect());
}

void Sheet::dropTile(QRect place) {
    if (tiles_.remove(tileKey(place))) update();
}

void Sheet::release() {
    picture_ = background_ = nightPicture_ = nightBackground_ = {};
    tiles_.clear();
    text_.clear();
    selFrom_ = selTo_ = {-1, -1};
    update();
}

void Sheet::setNight(bool night) {
    if (night_ == night) return;
    night_ = night;
    update();
}

std::pair<int, int> Sheet::charAt(QPointF at) const {
    // The nearest character on the nearest line: a drag that starts in a margin still selects.
    int bestLine = -1, bestChar = -1;
    double bestDistance = 1e18;
    for (int l = 0; l < text_.size(); ++l) {
        const QVector<TextChar>& chars = text_[l].chars;
        for (int c = 0; c < chars.size(); ++c) {
            const QRectF box = chars[c].quad.boundingRect();
            const double dx = at.x() < box.left() ? box.left() - at.x() : std::max(0.0, at.x() - box.right());
            const double dy = at.y() < box.top() ? box.top() - at.y() : std::max(0.0, at.y() - box.bottom());
            // A character 20 to the side on the same line scores 20 and beats one straight above
            // at a distance of 6, which scores 24. A point inside a box scores 0. Without any
            // characters the result stays (-1, -1).
            const double d = dy * 4 + dx; // the line matters more than the place along it
            if (d < bestDistance) {
                bestDistance = d;
                bestLine = l;
                bestChar = c;
            }
        }
    }
    return {bestLine, bestChar};
}

void Sheet::selectText(QPointF from, QPointF to, bool wholeWords) {
    selFrom_ = charAt(from);
    selTo_ = charAt(to);
    // Pairs compare by line, then by character, so a backward drag is stored in reading order.
    if (selTo_ < selFrom_) std::swap(selFrom_, selTo_);
    if (wholeWords && selFrom_.first >= 0) {
        // Each end grows until a blank or the end of its own line: in "to be or", a drag within
        // the "e" selects "be". A word broken across two lines is not joined.
        const auto blank = [this](int line, int c) { return text_[line].chars[c].text.trimmed().isEmpty(); };
        while (selFrom_.second > 0 && !blank(selFrom_.first, selFrom_.second - 1)) --selFrom_.second;
        while (selTo_.second + 1 < text_[selTo_.first].chars.size() && !blank(selTo_.first, selTo_.second + 1))
            ++selTo_.second;
    }
    update();
}

void Sheet::clearSelection() {
    if (selFrom_.first < 0) return;
    selFrom_ = selTo_ = {-1, -1};
    update();
}

namespace {

QRectF lineBox(const TextLine& line) {
    QRectF box;
    for (const TextChar& ch : line.chars)
        box |= ch.quad.boundingRect();
    return box;
}

// Two runs the engine reads as lines of their own but that share a printed line: they overlap for most of
// the lower one's height.
bool sameRow(const QRectF& a, const QRectF& b) {
    // Negative when one lies wholly above the other. Boxes from 100 to 112 and from 107 to 115
    // overlap by 5, more than half of 8, so they share a row.
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap > 0.5 * std::min(a.height(), b.height());
}

} // namespace

QString Sheet::selectedText() const {
    if (selFrom_.first < 0) return {};
    QString text;
    QRectF previous;
    for (int l = selFrom_.first; l <= selTo_.first; ++l) {
        const QVector<TextChar>& chars = text_[l].chars;
        const int first = l == selFrom_.first ? selFrom_.second : 0;
        // An empty line between the ends gives -1 here, and the character loop is skipped.
        const int last = l == selTo_.first ? selTo_.second : int(chars.size()) - 1;
        const QRectF box = lineBox(text_[l]);
        if (l > selFrom_.first) {
            if (!sameRow(previous, box))
                text += QLatin1Char('\n');
            else if (box.left() - previous.right() > 0.15 * box.height() && !text.endsWith(QLatin1Char(' ')))
                text += QLatin1Char(' '); // a gap between the runs reads as a space
        }
        for (int c = first; c <= last; ++c)
            text += chars[c].text;
        previous = box;
    }
    return text;
}

QVector<QRectF> Sheet::selectionFragments() const {
    QVector<QRectF> fragments;
    if (selFrom_.first < 0) return fragments;
    for (int l = selFrom_.first; l <= selTo_.first; ++l) {
        const QVector<TextChar>& chars = text_[l].chars;
        int first = l == selFrom_.first ? selFrom_.second : 0;
        int last = l == selTo_.first ? selTo_.second : int(chars.size()) - 1;
        while (first <= last && chars[first].text.trimmed().isEmpty()) ++first;
        while (last >= first && chars[last].text.trimmed().isEmpty()) --last;
        // One rectangle for each line, without the blanks trimmed off its ends; a line of blanks
        // alone adds none.
        QRectF piece;
        for (int c = first; c <= last; ++c)
            piece |= chars[c].quad.boundingRect();
        if (!piece.isEmpty()) fragments.append(piece);
    }
    return fragments;
}

void Sheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_.isNull()) return paintBlank(p, rect(), night_);
    paintPicture(p);
    paintEdge(p, rect());
}

void Sheet::paintBlank(QPainter& p, const QRect& place, bool night) {
    p.fillRect(place, night ? QColor(0x1c, 0x1c, 0x1e) : QColor(Qt::white));
    paintEdge(p, place);
}

// The sheet's edge, so white paper stands out on a light page area.
void Sheet::paintEdge(QPainter& p, const QRect& place) {
    p.setPen(QColor(0, 0, 0, 30));
    p.setBrush(Qt::NoBrush);
    // QPainter draws a one-pixel outline a pixel beyond the rectangle's width and height, so
    // without the -1 the right and bottom edges would be cut off.
    p.drawRect(place.adjusted(0, 0, -1, -1));
}

void Sheet::paintPicture(QPainter& p) {
    // Until a night version has arrived the day one stands in, here and for each tile by itself.
    p.drawImage(rect(), night_ && !nightPicture_.isNull() ? nightPicture_ : picture_);
    const double ratio = devicePixelRatioF();
    for (const Tile& tile : std::as_const(tiles_)) {
        const QRectF place(QPointF(tile.place.topLeft()) / ratio, QSizeF(tile.place.size()) / ratio);
        p.drawImage(place, night_ && !tile.night.isNull() ? tile.night : tile.day);
    }
    paintSelection(p);
}

void Sheet::paintSelection(QPainter& p) {
    if (selFrom_.first < 0) return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x7a, 0xff, 90));
    for (int l = selFrom_.first; l <= selTo_.first; ++l) {
        const QVector<TextChar>& chars = text_[l].chars;
        const int first = l == selFrom_.first ? selFrom_.second : 0;
        const int last = l == selTo_.first ? selTo_.second : int(chars.size()) - 1;
        // Drawn by quad rather than bounding box, so the highlight follows slanted text.
        for (int c = first; c <= last; ++c)
            p.drawPolygon(chars[c].quad);
    }
}

// Blank characters don't count, nor does print that merely touches the edge of `r`, since
// QRectF::intersects needs a shared area.
bool Sheet::hasPrintIn(const QRectF& r) const {
    for (const TextLine& line : text_)
        for (const TextChar& ch : line.chars)
            if (!ch.text.trimmed().isEmpty() && ch.quad.boundingRect().intersects(r)) return true;
    return false;
}

} // namespace wn
