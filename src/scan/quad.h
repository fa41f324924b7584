#pragma once
// A page's four corners in an image's own pixels (y down), and the coarse checks that tell a page from the
// shapes the corner finder also finds: a sliver, a speck, the whole frame.
#include <QPointF>
#include <QSize>
#include <array>
#include <optional>

namespace wn {

inline constexpr double MIN_AREA_FRACTION = 0.15;
inline constexpr double MAX_AREA_FRACTION = 0.97;
inline constexpr double MAX_ASPECT = 3.2;
// Opposite sides of a page stay alike under perspective: the longer at most this times the shorter (live).
inline constexpr double MAX_OPPOSITE_RATIO = 2.2;

struct Quad {
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<QPointF, 4> corners;

    const QPointF& topLeft() const { return corners[0]; }
    const QPointF& topRight() const { return corners[1]; }
    const QPointF& bottomRight() const { return corners[2]; }
    const QPointF& bottomLeft() const { return corners[3]; }
    double top() const;
    double right() const;
    double bottom() const;
    double left() const;
    // The shoelace area.
    double area() const;
    // Portrait when the left side is longer than the top.
    bool portrait() const { return left() > top(); }
    Quad scaled(double by) const;
    bool operator==(const Quad& o) const { return corners == o.corners; }
};

// How far apart two quads of the same page are: the worst corner's distance, over the four ways of naming a
// page's corners (the finder names them as the photo stands, a page may lie turned in it). For measuring.
double worstCornerDistance(const Quad& a, const Quad& b);

// The frame's own corners, and frames inset by a share of each side.
Quad wholeFrame(QSize frame);
Quad insetQuad(QSize frame, double share);
// What the shutter uses when no outline is shown: a standing A4 or Letter sheet's shape, 8 % in from the left
// and right, 4 % from the top and 2 % from the bottom.
Quad cameraFallbackQuad(QSize frame);

// The live camera's check: area between 15 % and 97 % of the frame, the longest side at most 3.2 times the
// shortest (which is at least 1 pixel), and each pair of opposite sides within 2.2 of each other.
bool acceptLiveQuad(const Quad& quad, QSize frame);
// The photo's check: the same area test, non-zero top and left, and top and left within 3.2 of each other.
bool acceptPhotoQuad(const Quad& quad, QSize frame);

} // namespace wn
