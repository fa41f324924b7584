/*
 * Samples a smooth curve through a stroke by chaining quadratic pieces whose joints are the
 * midpoints between stored points.
 */
#include "export/ink.h"

namespace wn {

QVector<QPointF> smoothStroke(const QVector<PointF>& points) {
    QVector<QPointF> out;
    out.reserve(points.size() * SMOOTH_STEPS);
    for (const PointF& p : points)
        if (points.size() < 3) out.append(QPointF(p.x, p.y));
    if (points.size() < 3) return out;

    QPointF from(points.first().x, points.first().y);
    out.append(from);
    // Five stored points make three pieces: 1 start + 3 × 4 samples + 1 end = 14 points, within
    // the 20 reserved.
    for (qsizetype i = 1; i + 1 < points.size(); ++i) {
        const QPointF control(points[i].x, points[i].y);
        const QPointF to = (control + QPointF(points[i + 1].x, points[i + 1].y)) / 2;
        for (int k = 1; k <= SMOOTH_STEPS; ++k) {
            const double t = double(k) / SMOOTH_STEPS;
            const double a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
            out.append(a * from + b * control + c * to);
        }
        // The midpoint lies on the line between two neighbouring controls, so adjoining pieces
        // meet without a corner.
        from = to;
    }
    out.append(QPointF(points.last().x, points.last().y));
    return out;
}

} // namespace wn
