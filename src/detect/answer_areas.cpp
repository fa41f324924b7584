#include "detect/answer_areas.h"

#include "detect/drawn_shapes.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// Bordered boxes of this size are places to write; smaller ones are decoration, larger ones frame the page.
constexpr double BOX_MIN_W = 110, BOX_MAX_W = 560, BOX_MIN_H = 15, BOX_MAX_H = 420;
// Two rules this far apart, with ends that agree, are the lower and upper edges of a table cell.
constexpr double CELL_MIN_GAP = 14, CELL_MAX_GAP = 90, CELL_END_TOL = 4, CELL_MIN_W = 80, CELL_MAX_W = 560;
// A rule strictly between a pair by more than this proves the space between is not a cell.
constexpr double CELL_INNER_MARGIN = 2;
// How far a vertical may sit from a rule's end, or stop short of it, and still be the side it closes.
constexpr double SIDE_TOL = 2.5;
constexpr double BLANK_MIN_W = 70, BLANK_MAX_W = 560;
// Areas closer than this on every side are one area drawn twice (filled, then stroked).
constexpr double DUPLICATE_TOL = 3;

class AreaList {
  public:
    void take(double x, double y, double w, double h, const char* kind) {
        takeArea(areas, candidateArea(x, y, w, h, kind));
    }
    QVector<AnswerArea> areas;
};

void takeBoxes(const QVector<DrawnRect>& rects, AreaList& out) {
    for (const DrawnRect& r : rects)
        if (r.w >= BOX_MIN_W && r.w <= BOX_MAX_W && r.h >= BOX_MIN_H && r.h <= BOX_MAX_H)
            out.take(r.x, r.y, r.w, r.h, "box");
}

// Whether any other rule lies strictly between the two, away from both, and under them: a rule beside them
// (another column of the page) says nothing about the space between. The rules are sorted by y, so only those
// listed between them can.
bool ruleBetween(const QVector<DrawnLine>& rules, qsizetype lower, qsizetype upper) {
    const double from = rules[lower].y + CELL_INNER_MARGIN, to = rules[upper].y - CELL_INNER_MARGIN;
    const double left = std::max(rules[lower].x1, rules[upper].x1),
                 right = std::min(rules[lower].x2, rules[upper].x2);
    for (qsizetype k = lower + 1; k < upper; ++k)
        if (rules[k].y > from && rules[k].y < to && rules[k].x1 < right && rules[k].x2 > left) return true;
    return false;
}

// Pairs each rule, as a cell's lower edge, with the nearest rule above it that shares its ends and has no
// rule between. A rule that closes one cell still opens the next, so every row of a ruled table is a cell,
// and a border drawn twice pairs twice into the same cell. Returns which rules ended up in a pair.
QVector<bool> takeCells(const QVector<DrawnLine>& rules, AreaList& out) {
    QVector<bool> paired(rules.size());
    for (qsizetype i = 0; i < rules.size(); ++i) {
        for (qsizetype j = i + 1; j < rules.size(); ++j) {
            const double gap = rules[j].y - rules[i].y;
            if (gap < CELL_MIN_GAP) continue;
            if (gap > CELL_MAX_GAP) break;
            if (std::abs(rules[i].x1 - rules[j].x1) > CELL_END_TOL ||
                std::abs(rules[i].x2 - rules[j].x2) > CELL_END_TOL)
                continue;
            // Underlines on two unrelated lines of prose can share their ends; a line between them tells.
            if (ruleBetween(rules, i, j)) continue;
            const double w = std::min(rules[i].dx, rules[j].dx);
            if (w > CELL_MIN_W && w < CELL_MAX_W) out.take(rules[i].x1, rules[i].y, w, gap, "cell");
            paired[i] = paired[j] = true;
            break;
        }
    }
    return paired;
}

// Two rules too far apart for a cell, sharing their ends, with a vertical at each end reaching both and no
// rule between: a box drawn as four lines. Either rule may also edge a cell outside the box (a table drawn
// right above it).
void takeFrames(const QVector<DrawnLine>& rules, const QVector<DrawnVertical>& verticals,
                QVector<bool>& paired, AreaList& out) {
    for (qsizetype i = 0; i < rules.size(); ++i) {
        for (qsizetype j = i + 1; j < rules.size(); ++j) {
            const double gap = rules[j].y - rules[i].y;
            if (gap > BOX_MAX_H) break;
            if (gap <= CELL_MAX_GAP || std::abs(rules[i].x1 - rules[j].x1) > CELL_END_TOL ||
                std::abs(rules[i].x2 - rules[j].x2) > CELL_END_TOL)
                continue;
            if (ruleBetween(rules, i, j)) break;
            const double w = std::min(rules[i].dx, rules[j].dx);
            if (!verticalAt(verticals, rules[i].x1, rules[i].y, rules[j].y) ||
                !verticalAt(verticals, rules[i].x1 + w, rules[i].y, rules[j].y) || w < BOX_MIN_W ||
                w > BOX_MAX_W)
                continue;
            out.take(rules[i].x1, rules[i].y, w, gap, "box");
            paired[i] = paired[j] = true;
            break;
        }
    }
}

void takeBlanks(const QVector<DrawnLine>& rules, const QVector<bool>& paired, AreaList& out) {
    for (qsizetype i = 0; i < rules.size(); ++i)
        if (!paired[i] && rules[i].dx > BLANK_MIN_W && rules[i].dx < BLANK_MAX_W)
            out.take(rules[i].x1, rules[i].y, rules[i].dx, BLANK_HEIGHT, "rule");
}

} // namespace

AnswerArea candidateArea(double x, double y, double w, double h, const char* kind) {
    AnswerArea a;
    a.x = x;
    a.y = y;
    a.w = w;
    a.h = h;
    a.kind = QString::fromLatin1(kind);
    return a;
}

void takeArea(QVector<AnswerArea>& areas, const AnswerArea& area) {
    for (const AnswerArea& a : areas)
        if (std::abs(a.x - area.x) < DUPLICATE_TOL && std::abs(a.y - area.y) < DUPLICATE_TOL &&
            std::abs(a.w - area.w) < DUPLICATE_TOL && std::abs(a.h - area.h) < DUPLICATE_TOL)
            return;
    areas.append(area);
}

bool verticalAt(const QVector<DrawnVertical>& verticals, double x, double y1, double y2) {
    return std::any_of(verticals.begin(), verticals.end(), [&](const DrawnVertical& v) {
        return std::abs(v.x - x) <= SIDE_TOL && v.y1 <= y1 + SIDE_TOL && v.y2 >= y2 - SIDE_TOL;
    });
}

QVector<AnswerArea> areasFromShapes(DrawnShapes shapes) {
    std::stable_sort(shapes.rules.begin(), shapes.rules.end(),
                     [](const DrawnLine& a, const DrawnLine& b) { return a.y < b.y; });
    AreaList out;
    takeBoxes(shapes.rects, out);
    QVector<bool> paired = takeCells(shapes.rules, out);
    takeFrames(shapes.rules, shapes.verticals, paired, out);
    takeBlanks(shapes.rules, paired, out);
    return out.areas;
}

QVector<AnswerArea> detectAnswerAreas(const QVector<PdfOperator>& ops) {
    return areasFromShapes(replayShapes(ops));
}

} // namespace wn
