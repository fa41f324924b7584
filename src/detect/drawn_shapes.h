#pragma once
// The rectangles and horizontal rules a page paints, recovered by replaying its drawing operators. All in
// page space: points, origin bottom-left, y up, unrotated.
#include "pdfio/content_ops.h"

#include <QVector>

namespace wn {

// A horizontal rule shorter than this is decoration (an underlined word, a border stub).
constexpr double MIN_RULE_LEN = 55;
// How far a four-sided path's corner may sit from its bounding box's edges and still be axis-aligned.
constexpr double AXIS_TOL = 1.2;
// A line at most this far from flat is a horizontal rule; a rectangle at most this narrow is a hairline.
constexpr double RULE_FLATNESS = 1.5;

struct DrawnRect {
    double x = 0, y = 0, w = 0, h = 0; // (x, y) the bottom-left corner
};

struct DrawnLine {
    double x1 = 0, x2 = 0; // x1 <= x2
    double y = 0;          // the mean of the two ends' y
    double dx = 0, dy = 0; // horizontal and vertical extent
};

struct DrawnShapes {
    QVector<DrawnRect> rects; // every painted axis-aligned rectangle, in drawing order
    QVector<DrawnLine> rules; // every painted horizontal rule longer than MIN_RULE_LEN, in drawing order
};

// Replays `ops` from the identity matrix. Paths that are clipped or ended unpainted, curves, rotated or
// skewed shapes and paths of several pieces yield nothing.
DrawnShapes replayShapes(const QVector<PdfOperator>& ops);

} // namespace wn
