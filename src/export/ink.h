#pragma once
// The curve the editor draws through a stroke's stored points, as the points of short straight spans.
#include "model/page_object.h"

#include <QPointF>
#include <QVector>

namespace wn {

// Spans per quadratic piece: stored points are already simplified and spans short, and each step is
// another line in the file.
inline constexpr int SMOOTH_STEPS = 4;

// Fewer than three points come back unchanged. Otherwise each inner point is the control of a quadratic
// piece from the last point produced to the midpoint after it, sampled SMOOTH_STEPS times; the last point
// ends the curve.
QVector<QPointF> smoothStroke(const QVector<PointF>& points);

} // namespace wn
