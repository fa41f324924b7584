/*
 * Tests strokes against the eraser's circle and cuts away what lies inside it. strokeTouches
 * answers for both rubbing out and clicking; rubOut then walks the segments, using insideSpan to
 * find where each one enters and leaves the circle.
 */
#include "ink/erase.h"

#include "ink/simplify.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace wn {

namespace {

bool inside(PointF p, PointF at, double radius) {
    const double dx = p.x - at.x, dy = p.y - at.y;
    return dx * dx + dy * dy <= radius * radius;
}

} // namespace

bool strokeTouches(const Stroke& stroke, PointF at, double radius) {
    const QVector<PointF>& p = stroke.points;
    // A single point has no segment for the loop below to test; a stroke without points touches
    // nothing.
    if (p.size() == 1) return inside(p.first(), at, radius);
    for (qsizetype i = 1; i < p.size(); ++i)
        if (squaredDistanceToSegment(at, p[i - 1], p[i]) <= radius * radius) return true;
    return false;
}

// The part of the segment from `a` to `b` inside the circle, as fractions of its length; none when it
// misses.
static std::optional<std::pair<double, double>> insideSpan(PointF a, PointF b, PointF at, double radius) {
    const double dx = b.x - a.x, dy = b.y - a.y, fx = a.x - at.x, fy = a.y - at.y;
    // The point a + t(b - a) lies on the circle where qa t² + qb t + qc = 0. From (0,0) to (10,0)
    // with radius 2 around (5,0), the roots are 0.3 and 0.7.
    const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy),
                 qc = fx * fx + fy * fy - radius * radius;
    // Two equal points would mean dividing by zero below.
    if (qa == 0) return inside(a, at, radius) ? std::optional(std::pair(0.0, 1.0)) : std::nullopt;
    const double discriminant = qb * qb - 4 * qa * qc;
    if (discriminant < 0) return std::nullopt;
    const double root = std::sqrt(discriminant);
    const double enter = (-qb - root) / (2 * qa), leave = (-qb + root) / (2 * qa);
    // The endless line meets the circle, but only before `a` or beyond `b`.
    if (leave < 0 || enter > 1) return std::nullopt;
    return std::pair(std::max(enter, 0.0), std::min(leave, 1.0));
}

QVector<Stroke> rubOut(const Stroke& stroke, PointF at, double radius) {
    // This also returns a stroke without points before points.first() is read.
    if (!strokeTouches(stroke, at, radius)) return {stroke};
    const QVector<PointF>& points = stroke.points;
    QVector<QVector<PointF>> pieces;
    QVector<PointF> piece;
    const auto close = [&] {
        if (piece.size() >= 2) pieces.append(piece);
        piece.clear();
    };
    const auto along = [](PointF a, PointF b, double t) {
        return PointF{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    };
    // From here on, `piece` ends with `a` whenever `a` lies outside the circle, so a segment that
    // misses it only adds `b`.
    if (!inside(points.first(), at, radius)) piece.append(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const PointF a = points[i - 1], b = points[i];
        const std::optional<std::pair<double, double>> span = insideSpan(a, b, at, radius);
        if (!span) {
            piece.append(b);
            continue;
        }
        // The line is cut where it enters the circle and taken up again where it leaves.
        if (span->first > 0) piece.append(along(a, b, span->first));
        close();
        // In the example above, the first piece ends at (3,0) and the next starts at (7,0). When
        // `b` is inside, the span ends at 1 and no piece is begun.
        if (span->second < 1) piece = {along(a, b, span->second), b};
    }
    close();
    QVector<Stroke> out;
    for (const QVector<PointF>& kept : pieces) {
        Stroke s = stroke;
        s.points = kept;
        out.append(s);
    }
    return out;
}

double strokeReach(const Stroke& stroke) {
    // The width counts only above 16 points: a stroke 20 wide reaches 12.
    return std::max(ERASER_RADIUS_PT, stroke.width / 2 + 2);
}

int strokeAt(const QVector<Stroke>& strokes, PointF at) {
    // Later strokes are newer, so the search runs from the end.
    for (qsizetype i = strokes.size() - 1; i >= 0; --i)
        if (strokeTouches(strokes[i], at, strokeReach(strokes[i]))) return int(i);
    return -1;
}

} // namespace wn
