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
// width before that turn.
QVector<AnswerArea> turnAreas(QVector<AnswerArea> areas, QSizeF unturned, int rotation);

// Whether an object of `page` that has a position lies within 6 points of the area's span both ways, so the
// area no longer offers itself (matched by position, so this holds however often areas are found again).
bool areaOccupied(const AnswerArea& area, const Page& page);

// Where an answer placed in an area goes: its left edge, top edge and width, in points.
struct AnswerSpot {
    double x = 0, top = 0, w = 0;
};
// 3 points inside the area's left and top edges and as wide as the area less 6; on a fill-in rule, or in a
// cell no taller than a line of writing, the answer's first baseline sits just above the (lower) rule
// instead, as handwriting would.
AnswerSpot answerSpot(const AnswerArea& area, double size, double minWidth = 0);

} // namespace wn
