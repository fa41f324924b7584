/*
 * Measures quads, builds them from a frame's size and decides whether a found one is plausible as
 * a page. Both acceptance checks test the area first and the proportions after it. Corner order
 * matters to the measuring: side i runs from corner i to the next, and the last side closes back
 * to corner 0.
 */
#include "scan/quad.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace wn {

static double distance(const QPointF& a, const QPointF& b) {
    return QLineF(a, b).length();
}

double Quad::top() const { return distance(corners[0], corners[1]); }
double Quad::right() const { return distance(corners[1], corners[2]); }
double Quad::bottom() const { return distance(corners[2], corners[3]); }
double Quad::left() const { return distance(corners[3], corners[0]); }

double Quad::area() const {
    // The sum's sign depends on which way round the corners run, hence the absolute value below. A
    // 4 × 3 rectangle at the origin adds 0 + 12 + 12 + 0 = 24, which halves to 12.
    double twice = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF& a = corners[i];
        const QPointF& b = corners[(i + 1) % 4];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

Quad Quad::scaled(double by) const {
    Quad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = corners[i] * by;
    return q;
}

double worstCornerDistance(const Quad& a, const Quad& b) {
    double best = INFINITY;
    // Each turn pairs b's corners with a's shifted by that many places and notes the worst
    // distance. The smallest of the four wins, so a quad compared with itself renamed by a quarter
    // turn gives 0.
    for (int turn = 0; turn < 4; ++turn) {
        double worst = 0;
        for (int i = 0; i < 4; ++i) worst = std::max(worst, distance(a.corners[(i + turn) % 4], b.corners[i]));
        best = std::min(best, worst);
    }
    return best;
}

Quad wholeFrame(QSize frame) {
    const double w = frame.width(), h = frame.height();
    return {{QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)}};
}

static Quad inset(QSize frame, double left, double right, double top, double bottom) {
    const double w = frame.width(), h = frame.height();
    return {{QPointF(w * left, h * top), QPointF(w * (1 - right), h * top), QPointF(w * (1 - right), h * (1 - bottom)),
             QPointF(w * left, h * (1 - bottom))}};
}

Quad insetQuad(QSize frame, double share) {
    return inset(frame, share, share, share, share);
}

Quad cameraFallbackQuad(QSize frame) {
    return inset(frame, 0.08, 0.08, 0.04, 0.02);
}

static bool areaFits(const Quad& quad, QSize frame) {
    // An empty frame divides by zero, and the NaN or infinity that results fails the range test.
    const double share = quad.area() / (double(frame.width()) * frame.height());
    return share >= MIN_AREA_FRACTION && share <= MAX_AREA_FRACTION;
}

// A side of zero length gives infinity, which is over the limit in both checks.
static double ratio(double a, double b) {
    const double shorter = std::min(a, b);
    return shorter > 0 ? std::max(a, b) / shorter : INFINITY;
}

bool acceptLiveQuad(const Quad& quad, QSize frame) {
    if (!areaFits(quad, frame)) return false;
    const std::array<double, 4> sides = {quad.top(), quad.right(), quad.bottom(), quad.left()};
    const auto [shortest, longest] = std::minmax_element(sides.begin(), sides.end());
    if (*shortest < 1 || *longest > MAX_ASPECT * *shortest) return false;
    return ratio(quad.top(), quad.bottom()) < MAX_OPPOSITE_RATIO && ratio(quad.left(), quad.right()) < MAX_OPPOSITE_RATIO;
}

bool acceptPhotoQuad(const Quad& quad, QSize frame) {
    if (!areaFits(quad, frame)) return false;
    if (quad.top() <= 0 || quad.left() <= 0) return false;
    return ratio(quad.top(), quad.left()) <= MAX_ASPECT;
}

} // namespace wn
