#pragma once
// Where the eraser meets ink: whether a circle touches a stroke, and a stroke rubbed out where a circle
// passed over it.
#include "model/page_object.h"

namespace wn {

inline constexpr double ERASER_RADIUS_PT = 10;

// Whether some segment of `stroke` (its single point, for a one-point stroke) comes within `radius` of `at`.
bool strokeTouches(const Stroke& stroke, PointF at, double radius);
// `stroke` with what lies in the circle rubbed out: walking its points, one inside the circle is dropped and
// ends the piece being made; one outside starts a new piece when the segment to it from the piece's last
// point passes through the circle. Pieces of fewer than two points go; the rest keep the stroke's colour,
// width and opacity. Untouched, the stroke comes back whole as the only piece.
QVector<Stroke> rubOut(const Stroke& stroke, PointF at, double radius);
// How near a click must come to `stroke` to land on it: 10 points, or its half width and 2 more for a thick
// line.
double strokeReach(const Stroke& stroke);
// The newest of `strokes` a click at `at` lands on, or -1.
int strokeAt(const QVector<Stroke>& strokes, PointF at);

} // namespace wn
