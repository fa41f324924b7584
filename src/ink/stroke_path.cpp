/*
 * Smooths a stroke by using its inner points as controls, so that neighbouring curves meet at
 * midpoints heading the same way.
 */
#include "ink/stroke_path.h"

#include <algorithm>

namespace wn {

QPainterPath strokePath(const QVector<PointF>& points) {
    QPainterPath path;
    if (points.size() < 2) return path;
    const auto at = [&](qsizetype i) { return QPointF(points[i].x, points[i].y); };
    path.moveTo(at(0));
    // (0, 0), (10, 10), (20, 0) gives one curve to (15, 5), then the line; two points give the
    // line alone.
    for (qsizetype i = 1; i + 1 < points.size(); ++i)
        path.quadTo(at(i), (at(i) + at(i + 1)) / 2);
    path.lineTo(at(points.size() - 1));
    return path;
}

double strokeLineWidth(const Stroke& stroke, double scale) {
    return std::max(0.5, stroke.width * scale);
}

} // namespace wn
