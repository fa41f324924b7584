/*
 * Thins a stroke by keeping the point farthest from a range's segment and splitting the range
 * there, until no point lies beyond the tolerance.
 */
#include "ink/simplify.h"

#include <algorithm>
#include <utility>

namespace wn {

double squaredDistanceToSegment(PointF p, PointF a, PointF b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // Clamped to the segment's ends; a segment of no length, as when a stroke ends where it began,
    // measures from `a`.
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    const double nx = a.x + t * dx - p.x, ny = a.y + t * dy - p.y;
    return nx * nx + ny * ny;
}

QVector<PointF> simplifyStroke(const QVector<PointF>& points, double tolerance) {
    const qsizetype n = points.size();
    if (n < 3) return points;
    QVector<bool> kept(n, false);
    kept[0] = kept[n - 1] = true;
    QVector<std::pair<qsizetype, qsizetype>> ranges{{0, n - 1}};
    while (!ranges.isEmpty()) {
        const auto [first, last] = ranges.takeLast();
        qsizetype farthest = -1;
        // Squared like the distances, so no roots are needed. At a tolerance of 0.35 the limit is
        // 0.1225: a point 0.2 away (0.04) cannot split the range, one 0.4 away (0.16) can.
        double most = tolerance * tolerance;
        for (qsizetype i = first + 1; i < last; ++i) {
            const double d = squaredDistanceToSegment(points[i], points[first], points[last]);
            if (d > most) {
                most = d;
                farthest = i;
            }
        }
        if (farthest < 0) continue;
        kept[farthest] = true;
        // `farthest` lies strictly inside the range, so both halves are shorter and the loop ends.
        ranges.append({first, farthest});
        ranges.append({farthest, last});
    }
    QVector<PointF> out;
    for (qsizetype i = 0; i < n; ++i)
        if (kept[i]) out.append(points[i]);
    return out;
}

} // namespace wn
