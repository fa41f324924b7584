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
// Short collinear pieces this close end to end are one rule drawn in segments (some typesetters draw a long
// rule as a row of 5-point strokes).
constexpr double SEGMENT_JOIN_GAP = 3;
// An upright line at least this tall is a vertical border (of a table or a box).
constexpr double MIN_VERTICAL_LEN = 10;

struct DrawnRect {
    double x = 0, y = 0, w = 0, h = 0; // (x, y) the bottom-left corner
};

struct DrawnLine {
    double x1 = 0, x2 = 0; // x1 <= x2
    double y = 0;          // the mean of the two ends' y
    double dx = 0, dy = 0; // horizontal and vertical extent
    double stroke = 0;     // the pen's width for a stroked line, the thickness of a filled one
};

struct DrawnVertical {
    double x = 0;
    double y1 = 0, y2 = 0; // y1 <= y2
};

struct DrawnShapes {
    QVector<DrawnRect> rects; // every painted axis-aligned rectangle, in drawing order
    // Every painted horizontal rule longer than MIN_RULE_LEN, in drawing order, then those joined from rows
    // of shorter pieces of one stroke.
    QVector<DrawnLine> rules;
    QVector<DrawnVertical> verticals; // every painted upright line or hairline at least MIN_VERTICAL_LEN tall
};

// Replays `ops` from the identity matrix. Paths that are clipped or ended unpainted, curves, rotated or
// skewed shapes and paths of several pieces yield nothing.
DrawnShapes replayShapes(const QVector<PdfOperator>& ops);

} // namespace wn
