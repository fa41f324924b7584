#pragma once
// A stroke's points thinned once, when it is made, so every later repaint and eraser test stays cheap.
#include "model/page_object.h"

namespace wn {

inline constexpr double SIMPLIFY_TOLERANCE = 0.35; // points

// Ramer–Douglas–Peucker against each range's segment (its nearest point, not the infinite line), with a work
// list rather than recursion so a stroke of many thousands of points is safe. Fewer than three points, and
// the first and last of any stroke, are always kept; the kept points stay in order.
QVector<PointF> simplifyStroke(const QVector<PointF>& points, double tolerance = SIMPLIFY_TOLERANCE);
// The squared distance from `p` to the segment from `a` to `b`.
double squaredDistanceToSegment(PointF p, PointF a, PointF b);

} // namespace wn
