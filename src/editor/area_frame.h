#pragma once
// Answer areas on the page as it is shown: turned into the page's current frame, whether an area is already
// answered, and where an answer placed in one goes.
#include "model/answer_area.h"
#include "model/page.h"

#include <QSizeF>
#include <QVector>

namespace wn {

// `areas`, found in the page's unturned space of size `unturned` (points), in the frame of the page turned
// clockwise by `rotation` degrees: each quarter turn maps (x, y, w, h) to (y, W − x − w, h, w), W being the
// width before that turn. A corner label turns with its area.
QVector<AnswerArea> turnAreas(QVector<AnswerArea> areas, QSizeF unturned, int rotation);

// Where an answer placed in an area goes: its left edge, top edge and width, in points.
struct AnswerSpot {
    double x = 0, top = 0, w = 0;
};
// 3 points inside the area's left and top edges and as wide as the area less 6, for an answer of `size`
// points, at least `minWidth` wide. On a fill-in rule or a writing line the first baseline sits just above
// the (lower) rule instead, as handwriting would; in a table's cell one line high the first line is centred
// between its rules. A label printed in the corner ("Working:") is never written over: the answer starts
// below it, or, in an area with no room below it for a line, after it on its line.
AnswerSpot answerSpot(const AnswerArea& area, double size, double minWidth = 0);

// Whether the typed answer `answer` is in the area: placed there (at its spot for the answer's size), or with
// the middle of its first letter inside the area.
bool answerInArea(const AnswerArea& area, const PageObject& answer);

// Whether the area no longer offers itself: an answer of `page` is in it, or another object that has a
// position lies within 6 points of it both ways (matched by position, so this holds however often areas are
// found again).
bool areaOccupied(const AnswerArea& area, const Page& page);

} // namespace wn
