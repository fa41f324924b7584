/*
 * Draws the tool icons as shapes on a 24-unit square that is mapped onto whatever box the caller
 * passes. Each paint function saves the painter, lets enterBox move and scale it, draws in units
 * and restores it, so the caller can go on drawing in its own coordinates. The functions share no
 * mutable state; functions that leave their last colour unnamed draw in ink alone.
 */
#include "editor/tool_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace wn {

static constexpr qreal UNITS = 24; // icons are drawn on a 24-unit square, scaled to the box

// Call it after save(), since it changes the painter's hints and transform. Pen widths scale along
// with the shapes: in a 48-pixel box the factor is 2, so a 1.6 pen draws 3.2 pixels wide. The axes
// scale separately, so a box that is not square stretches the icon.
static void enterBox(QPainter& p, const QRectF& box) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / UNITS, box.height() / UNITS);
}

void paintSelectIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor&) {
    p.save();
    enterBox(p, box);
    QPainterPath arrow;
    arrow.moveTo(6, 3);
    arrow.lineTo(6, 19);
    arrow.lineTo(10, 15.3);
    arrow.lineTo(12.9, 21.2);
    arrow.lineTo(15.6, 19.9);
    arrow.lineTo(12.7, 14);
    arrow.lineTo(18, 14);
    arrow.closeSubpath();
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QColor fill = ink;
    // Replaces the alpha that ink came with rather than multiplying it.
    fill.setAlphaF(0.18f);
    p.setBrush(fill);
    p.drawPath(arrow);
    p.restore();
}

void paintTextIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor& own) {
    p.save();
    enterBox(p, box);
    QFont f = p.font();
    // Counted in units, as the painter is already scaled: in a 48-pixel box the letters come out
    // at 28 pixels.
    f.setPixelSize(14);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(0, 0, UNITS, 18), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Aa"));
    // A faint edge keeps a stripe as dark as the rail (black on a dark theme) visible.
    QColor edge = ink;
    edge.setAlphaF(0.35f);
    p.setPen(QPen(edge, 0.6));
    p.setBrush(own);
    // The radius is half the height of 3.5, which makes the ends fully round. The stripe starts at
    // 19.25, below the text's rectangle, which ends at 18.
    p.drawRoundedRect(QRectF(4, 19.25, 16, 3.5), 1.75, 1.75);
    p.restore();
}

void paintDrawIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor& own) {
    p.save();
    enterBox(p, box);
    // The barrel, from the top right down towards the nib at the bottom left.
    QPainterPath barrel;
    // A true rectangle turned 45 degrees: its short sides step (5, 5) and its long ones (11.5,
    // 11.5) along the other diagonal.
    barrel.moveTo(15.5, 3.5);
    barrel.lineTo(20.5, 8.5);
    barrel.lineTo(9, 20);
    barrel.lineTo(4, 15);
    barrel.closeSubpath();
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The painter may arrive with the caller's brush still set, as a lit rail button's does;
    // without this the barrel would be filled.
    p.setBrush(Qt::NoBrush);
    p.drawPath(barrel);
    QPainterPath nib;
    // Starts with the barrel's two lower corners, so the parts share an edge; move them together.
    nib.moveTo(4, 15);
    nib.lineTo(9, 20);
    nib.lineTo(3, 21);
    nib.closeSubpath();
    QColor edge = ink;
    edge.setAlphaF(0.35f);
    p.setPen(QPen(edge, 0.6));
    p.setBrush(own);
    p.drawPath(nib);
    p.restore();
}

void paintHighlightIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor& own) {
    p.save();
    enterBox(p, box);
    // The marker leaning right, its chisel tip down at the left.
    QPainterPath body;
    body.moveTo(14, 2.5);
    body.lineTo(20.5, 9);
    body.lineTo(12, 17.5);
    body.lineTo(5.5, 11);
    body.closeSubpath();
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    QPainterPath tip;
    // The first two points are the body's lower left edge, so the tip joins it without a gap.
    tip.moveTo(5.5, 11);
    tip.lineTo(12, 17.5);
    tip.lineTo(9.5, 19);
    tip.lineTo(4, 13.5);
    tip.closeSubpath();
    // The ink pen from the body is still set, so the tip gets its outline as well as its fill; the
    // tool's own colour appears only in the stripe.
    p.setBrush(ink);
    p.drawPath(tip);
    QColor edge = ink;
    edge.setAlphaF(0.35f);
    p.setPen(QPen(edge, 0.6));
    p.setBrush(own);
    p.drawRoundedRect(QRectF(3, 19.75, 18, 3.5), 1.75, 1.75);
    p.restore();
}

void paintShapeIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor&) {
    p.save();
    enterBox(p, box);
    QColor faint = ink;
    faint.setAlphaF(0.35f);
    p.setPen(QPen(faint, 1.2));
    p.setBrush(Qt::NoBrush);
    // Drawn first, so that the arrow lies over it.
    p.drawRoundedRect(QRectF(3.5, 8.5, 12, 12), 1.5, 1.5);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Ends one unit short of the head's point at (20.5, 3.5) on both axes, so the round cap stays
    // inside the head instead of blunting it.
    p.drawLine(QPointF(7, 17), QPointF(19.5, 4.5));
    QPainterPath head;
    head.moveTo(20.5, 3.5);
    head.lineTo(13.5, 5);
    head.lineTo(19, 10.5);
    head.closeSubpath();
    p.setBrush(ink);
    p.drawPath(head);
    p.restore();
}

void paintEraserIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor&) {
    p.save();
    enterBox(p, box);
    QPainterPath block;
    block.moveTo(13, 3.5);
    block.lineTo(21, 11.5);
    block.lineTo(12, 20.5);
    block.lineTo(7.5, 20.5);
    block.lineTo(3, 16);
    block.closeSubpath();
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QColor fill = ink;
    fill.setAlphaF(0.18f);
    p.setBrush(fill);
    p.drawPath(block);
    // Runs parallel to the block's upper right edge: both step 8 units right and 8 down.
    p.drawLine(QPointF(8.5, 9), QPointF(16.5, 17));
    // Lies at the height of the block's flat bottom, 20.5, and begins 2 units right of where that
    // bottom ends.
    p.drawLine(QPointF(14, 20.5), QPointF(21, 20.5));
    p.restore();
}

void paintImageIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor&) {
    p.save();
    enterBox(p, box);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
    QPainterPath hills;
    hills.moveTo(4, 17.5);
    hills.lineTo(9.5, 11.5);
    hills.lineTo(13, 15);
    hills.lineTo(15.5, 12.5);
    hills.lineTo(20, 17.5);
    // The path is left open, which works because no brush is set; Qt would fill it as if it were
    // closed.
    p.drawPath(hills);
    p.drawEllipse(QPointF(15.5, 8.8), 1.4, 1.4);
    p.restore();
}

void paintVoiceIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor&) {
    p.save();
    enterBox(p, box);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // A radius of half the width, 3 of 6, turns the rectangle into a capsule.
    p.drawRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
    QPainterPath cup;
    cup.moveTo(6, 10.5);
    // The curve does not reach its control points at y 18: its lowest point is (2 * 10.5 + 6 * 18)
    // / 8 = 16.125 at x 12. The stem below starts at 16.5, close enough for the two strokes to
    // overlap.
    cup.cubicTo(6, 18, 18, 18, 18, 10.5);
    p.drawPath(cup);
    p.drawLine(QPointF(12, 16.5), QPointF(12, 20.5));
    p.drawLine(QPointF(8.5, 20.5), QPointF(15.5, 20.5));
    p.restore();
}

void paintStampIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor&) {
    p.save();
    enterBox(p, box);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 7, 18, 10), 3, 3);
    p.drawLine(QPointF(7, 12), QPointF(17, 12));
    p.restore();
}

void paintMarkIcon(QPainter& p, const QRectF& box, const QColor& ink, const QColor&) {
    p.save();
    enterBox(p, box);
    QPainterPath tick;
    tick.moveTo(4.5, 12.5);
    tick.lineTo(9.5, 17.5);
    tick.lineTo(19.5, 6.5);
    // A single open stroke has to carry the whole icon, with a broader pen than the 1.6 used for
    // the other outlines.
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    p.restore();
}

} // namespace wn
