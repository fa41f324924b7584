#pragma once
// The caret of a drop-down button: a chevron in a 12 × 8 unit box that turns half a turn while its list is
// open.
#include <QColor>
#include <QRectF>

class QPainter;

namespace wn {

// Draws the chevron into `box` (12 × 8 units scaled to it), turned by `turn` half-turns (0 closed, 1 open).
void paintChevron(QPainter& painter, const QRectF& box, qreal turn, const QColor& colour);

} // namespace wn
