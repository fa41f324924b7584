/*
 * Strokes a fixed three-point path, letting the painter's transforms fit it to the box and turn
 * it.
 */
#include "dropdown/chevron.h"

#include <QPainter>
#include <QPainterPath>

namespace wn {

void paintChevron(QPainter& painter, const QRectF& box, qreal turn, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    painter.rotate(180 * turn);
    painter.scale(box.width() / 12, box.height() / 8);
    // Transforms reach the path last one first: centre it on the origin, scale, turn, then move to
    // the box's centre. A 24 × 16 box doubles the pen width too.
    painter.translate(-6, -4);
    QPainterPath path(QPointF(1.5, 1.75));
    path.lineTo(6, 6.25);
    path.lineTo(10.5, 1.75);
    QPen pen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

} // namespace wn
