/*
 * Draws the paper pieces that the first-run pictures are composed of, in picture units on a
 * painter that backdrop() has already scaled. A picture therefore calls backdrop() first and the
 * other helpers after it, back to front. The helpers share nothing but the painter and leave their
 * own pen, brush or font on it, so a caller sets its own again before drawing.
 */
#include "firstrun/paper_art.h"

#include "ui/appearance.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace wn {

ArtCanvas::ArtCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Keeps the picture's proportions and drops the fraction: 400 wide gives 162 high, from 162.57.
int ArtCanvas::heightForWidth(int w) const {
    return int(w * art::ART_HEIGHT / art::ART_WIDTH);
}
QSize ArtCanvas::sizeHint() const {
    return {int(art::ART_WIDTH), int(art::ART_HEIGHT)};
}

namespace art {

void backdrop(QPainter& p, const QSize& size) {
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(size.width() / ART_WIDTH, size.height() / ART_HEIGHT);
    p.translate((size.width() - ART_WIDTH * s) / 2, (size.height() - ART_HEIGHT * s) / 2);
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(paletteInForce().surface2));
    p.drawRoundedRect(QRectF(0, 0, ART_WIDTH, ART_HEIGHT), 12, 12);
}

void sheet(QPainter& p, const QRectF& r, const QColor& fill, double radius) {
    p.setPen(Qt::NoPen);
    // Three translucent black shapes grow by one unit each, with alpha 11, 8 and 5, and sit 1.5
    // units low, so the shade is darkest next to the paper and thins outwards.
    for (int i = 1; i <= 3; ++i) {
        p.setBrush(QColor(0, 0, 0, 14 - 3 * i));
        p.drawRoundedRect(r.adjusted(-i, -i + 1.5, i, i + 1.5), radius + i, radius + i);
    }
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

void printedLine(QPainter& p, const QPointF& at, double width, double height) {
    p.setPen(Qt::NoPen);
    p.setBrush(RULE);
    p.drawRoundedRect(QRectF(at.x(), at.y(), width, height), height / 2, height / 2);
}

void printedTitle(QPainter& p, const QPointF& at, double width) {
    p.setPen(Qt::NoPen);
    p.setBrush(PRINT);
    p.drawRoundedRect(QRectF(at.x(), at.y(), width, 4.5), 2, 2);
}

void caption(QPainter& p, const QRectF& box, const QString& text, Qt::Alignment align) {
    QFont f = p.font();
    f.setPixelSize(8);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(f);
    p.setPen(QColor(paletteInForce().text2));
    p.drawText(box, align | Qt::AlignTop, text);
}

void handwriting(QPainter& p, const QPointF& from, double length, double phase) {
    QPainterPath ink;
    ink.moveTo(from);
    for (double x = 0; x <= length; x += 2)
        ink.lineTo(from.x() + x, from.y() + 1.7 * std::sin(x * 0.55 + phase));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(INK, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(ink);
}

// `length` must be above zero because it divides. From 0.30 over 0.5, a time of 0.55 gives 0.5.
double progress(double t, double start, double length) {
    return std::clamp((t - start) / length, 0.0, 1.0);
}

} // namespace art
} // namespace wn
