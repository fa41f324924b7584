#include "scan/paper_edges.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace wn {

namespace {

constexpr int PROFILES = 24;             // places along a side where its edge is looked for
constexpr double CORNER_CLEARANCE = 0.1; // of the side's length, left out at either end near the corners
constexpr double MIN_CONTRAST = 20;      // grey levels between paper and desk for an edge to count
constexpr double PAPER_SHARE = 0.85;     // of the way from desk to paper, at which a point is paper
constexpr int MIN_EDGE_POINTS = PROFILES / 3;
constexpr double FIT_TOLERANCE = 2; // photo pixels a point may lie off its side's line and still count

// The photo's grey values, read between pixels bilinearly. Only a few thousand are read, so the photo is
// read as it is rather than converted.
class Grey {
  public:
    explicit Grey(const QImage& photo) : image_(photo) {}

    // None outside the photo.
    std::optional<double> at(QPointF p) const {
        const double fx = std::floor(p.x()), fy = std::floor(p.y());
        const int x = int(fx), y = int(fy);
        if (x < 0 || y < 0 || x + 1 >= image_.width() || y + 1 >= image_.height()) return std::nullopt;
        const double ax = p.x() - fx, ay = p.y() - fy;
        return (pixel(x, y) * (1 - ax) + pixel(x + 1, y) * ax) * (1 - ay) +
               (pixel(x, y + 1) * (1 - ax) + pixel(x + 1, y + 1) * ax) * ay;
    }

  private:
    double pixel(int x, int y) const { return qGray(image_.pixel(x, y)); }
    const QImage& image_;
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One side of the quad: from corner `from` to corner `to`, with the normal pointing out of the page.
struct Side {
    QPointF from, along, out; // `along` and `out` of unit length
    double length;

    QPointF at(double t, double offset) const { return from + along * (t * length) + out * offset; }
};

Side sideOf(const Quad& quad, int i) {
    const QPointF a = quad.corners[i], b = quad.corners[(i + 1) % 4];
    QPointF centre;
    for (const QPointF& c : quad.corners)
        centre += c / 4;
    const double length = std::max(QLineF(a, b).length(), 1e-9);
    const QPointF along = (b - a) / length;
    QPointF out(along.y(), -along.x());
    if (QPointF::dotProduct(out, (a + b) / 2 - centre) < 0) out = -out;
    return {a, along, out, length};
}

// The offset from the side, outwards positive, of the last point still paper on a line across the side at
// `t`: where the grey value, coming from the inside, has not yet fallen PAPER_SHARE of the way to the desk's.
// None when the line leaves the photo or paper and desk are too alike there.
std::optional<double> paperEnd(const Grey& grey, const Side& side, double t, int reach) {
    std::vector<double> profile; // offsets -reach … reach
    for (int s = -reach; s <= reach; ++s) {
        double sum = 0;
        for (int across = -1; across <= 1; ++across) { // a little along the side, against noise
            const std::optional<double> v = grey.at(side.at(t, s) + side.along * (1.5 * across));
            if (!v) return std::nullopt;
            sum += *v;
        }
        profile.push_back(sum / 3);
    }
    const int quarter = reach / 2;
    const double paper = median({profile.begin(), profile.begin() + quarter + 1});
    const double desk = median({profile.end() - quarter - 1, profile.end()});
    if (std::abs(paper - desk) < MIN_CONTRAST) return std::nullopt;
    // Measured towards the paper's value, so a desk paler than the paper works the same way.
    const double sign = paper > desk ? 1 : -1;
    auto atLeast = [&](double v, double share) { return sign * (v - (desk + share * (paper - desk))) >= 0; };
    int k = quarter;
    while (k < int(profile.size()) && atLeast(profile[k], 0.5))
        ++k;
    if (k == int(profile.size())) return std::nullopt;
    while (k > 0 && !atLeast(profile[k], PAPER_SHARE))
        --k;
    return k - reach;
}

// The paper's edge along a side: a straight line through the points found, fitted as offset = a + b × t so
// that a few points on something else (a pen across the edge, a second sheet) do not pull it. None when
// too few points were found.
std::optional<QLineF> paperEdge(const Grey& grey, const Side& side, int reach) {
    std::vector<double> ts, offsets;
    for (int i = 0; i < PROFILES; ++i) {
        const double t = CORNER_CLEARANCE + (1 - 2 * CORNER_CLEARANCE) * i / (PROFILES - 1);
        if (const std::optional<double> offset = paperEnd(grey, side, t, reach)) {
            ts.push_back(t);
            offsets.push_back(*offset);
        }
    }
    const size_t n = ts.size();
    if (n < size_t(MIN_EDGE_POINTS)) return std::nullopt;
    // A start no stray point can move: the median of the slopes between pairs, and the median intercept.
    std::vector<double> slopes, intercepts;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            slopes.push_back((offsets[j] - offsets[i]) / (ts[j] - ts[i]));
    double b = median(slopes);
    for (size_t i = 0; i < n; ++i)
        intercepts.push_back(offsets[i] - b * ts[i]);
    double a = median(intercepts);
    // Then least squares over the points that agree with it.
    double st = 0, so = 0, stt = 0, sto = 0;
    int kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (std::abs(offsets[i] - (a + b * ts[i])) > FIT_TOLERANCE) continue;
        st += ts[i];
        so += offsets[i];
        stt += ts[i] * ts[i];
        sto += ts[i] * offsets[i];
        ++kept;
    }
    if (kept < MIN_EDGE_POINTS) return std::nullopt;
    const double spread = kept * stt - st * st;
    if (spread > 1e-12) {
        b = (kept * sto - st * so) / spread;
        a = (so - b * st) / kept;
    }
    return QLineF(side.at(0, a), side.at(1, a + b));
}

} // namespace

Quad snapToPaperEdges(const QImage& photo, const Quad& rough, double reach) {
    const Grey grey(photo);
    const int steps = std::max(2, int(std::lround(reach)));
    std::array<QLineF, 4> edges;
    for (int i = 0; i < 4; ++i)
        edges[i] = paperEdge(grey, sideOf(rough, i), steps)
                       .value_or(QLineF(rough.corners[i], rough.corners[(i + 1) % 4]));
    // Corner i is where the side ending there meets the side starting there.
    Quad snapped = rough;
    for (int i = 0; i < 4; ++i) {
        QPointF corner;
        const bool meet = edges[(i + 3) % 4].intersects(edges[i], &corner) != QLineF::NoIntersection;
        if (meet && QLineF(corner, rough.corners[i]).length() <= 2 * reach) snapped.corners[i] = corner;
    }
    return snapped;
}

} // namespace wn
