/*
 * Draws a box or ellipse as an outline path that can be filled, and any other kind as a line,
 * restoring the painter's state afterwards.
 */
#include "ink/shape_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace wn {

namespace {

constexpr double FILL_STRENGTH = 0.18;
constexpr double BOX_ROUNDING = 2;  // pixels
constexpr double HEAD_SIZE = 4.2;   // line widths along and across the arrow's head

// The arrow's head: the triangle (0, 0), (10, 5), (0, 10) of a 10 by 10 design, its point (8, 5) on the
// line's end, turned along the line.
QPainterPath arrowHead(QPointF from, QPointF to, double lineWidth) {
    // At a line width of 2, k is 0.84: the head is 8.4 pixels long and wide, its tip 1.68 pixels
    // beyond the line's end.
    const double k = HEAD_SIZE * lineWidth / 10;
    QPainterPath head;
    head.moveTo(-8 * k, -5 * k);
    head.lineTo(2 * k, 0);
    head.lineTo(-8 * k, 5 * k);
    head.closeSubpath();
    // Qt applies the last call first, so the head turns about the origin and then moves to the
    // line's end.
    QTransform turn;
    turn.translate(to.x(), to.y());
    turn.rotateRadians(std::atan2(to.y() - from.y(), to.x() - from.x()));
    return turn.map(head);
}

} // namespace

void paintShape(QPainter& p, const QString& kind, QPointF from, QPointF to, const QColor& colour,
                double lineWidth, bool filled) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (kind == SHAPE_BOX || kind == SHAPE_ELLIPSE) {
        // A drag may run up or left: from (50, 40) to (10, 20) becomes the box at (10, 20), 40 by
        // 20.
        const QRectF box = QRectF(from, to).normalized();
        QPainterPath outline;
        if (kind == SHAPE_BOX)
            outline.addRoundedRect(box, BOX_ROUNDING, BOX_ROUNDING);
        else
            outline.addEllipse(box);
        if (filled) {
            QColor fill = colour;
            fill.setAlphaF(FILL_STRENGTH);
            p.fillPath(outline, fill);
        }
        p.strokePath(outline, pen);
    } else {
        p.setPen(pen);
        p.drawLine(from, to);
        // A drag of no length gives the head no direction to point in.
        if (kind == SHAPE_ARROW && from != to) p.fillPath(arrowHead(from, to, lineWidth), colour);
    }
    p.restore();
}

} // namespace wn
