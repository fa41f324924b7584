#pragma once
// The one shape a freehand stroke has, wherever it is drawn: on the screen, right after it is made and at
// every repaint, and in the finished PDF. A path in page points (y up) through the stroke's stored points.
#include "model/page_object.h"

#include <QPainterPath>

namespace wn {

// Nothing for fewer than two points. Otherwise from the first point a quadratic curve for each inner point i
// (point i its control, ending at the midpoint of points i and i + 1), then a straight line to the last.
QPainterPath strokePath(const QVector<PointF>& points);
// The line width in pixels at `scale` pixels per point (in points at scale 1): never thinner than half a
// pixel.
double strokeLineWidth(const Stroke& stroke, double scale);

} // namespace wn
