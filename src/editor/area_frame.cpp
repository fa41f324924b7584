#include "editor/area_frame.h"

#include "export/answer_layout.h"
#include "model/page_object.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {

constexpr double OCCUPIED_MARGIN = 6;
constexpr double AREA_INSET = 3;
// A baseline this far above a fill-in rule, so descenders cross it a little as in handwriting.
constexpr double RULE_LIFT = 2;
// A table's cell no taller than this holds one line of writing.
constexpr double LINE_HIGH_MAX = 40;
// An answer this close to an area's spot was placed there.
constexpr double SPOT_TOL = 0.5;
// A label whose top lies this close to the area's top is in the answer's way.
constexpr double LABEL_TOP_TOL = 12;
// An answer after a label on its line starts this far after it, and goes there only with this much room.
constexpr double LABEL_GAP = 4, MIN_ROOM_AFTER_LABEL = 60;
// The size an answer without one is shown at.
constexpr double SHOWN_SIZE = 11;

bool within(const AnswerArea& area, double x, double y, double margin) {
    return x >= area.x - margin && x <= area.x + area.w + margin && y >= area.y - margin &&
           y <= area.y + area.h + margin;
}

// Moves the spot clear of a label printed in the area's corner.
void clearOfLabel(const AnswerArea& area, double size, double minWidth, AnswerSpot& spot) {
    const QRectF& label = area.label; // y its lowest reach
    if (label.isEmpty() || area.y + area.h - (label.y() + label.height()) > LABEL_TOP_TOL) return;
    const double right = area.x + area.w - AREA_INSET;
    if (label.y() - answerHeight(size, 1) >= area.y + AREA_INSET) {
        spot.top = std::min(spot.top, label.y());
    } else if (right - (label.right() + LABEL_GAP) >= MIN_ROOM_AFTER_LABEL) {
        spot.x = label.right() + LABEL_GAP;
        spot.w = std::max(minWidth, right - spot.x);
    }
}

} // namespace

QVector<AnswerArea> turnAreas(QVector<AnswerArea> areas, QSizeF unturned, int rotation) {
    const int turns = ((rotation / 90) % 4 + 4) % 4;
    double W = unturned.width(), H = unturned.height();
    for (int t = 0; t < turns; ++t) {
        for (AnswerArea& a : areas) {
            const AnswerArea was = a;
            a.x = was.y;
            a.y = W - was.x - was.w;
            a.w = was.h;
            a.h = was.w;
            const QRectF l = was.label;
            if (!l.isEmpty()) a.label = QRectF(l.y(), W - l.x() - l.width(), l.height(), l.width());
        }
        std::swap(W, H);
    }
    return areas;
}

AnswerSpot answerSpot(const AnswerArea& area, double size, double minWidth) {
    AnswerSpot spot{area.x + AREA_INSET, area.y + area.h - AREA_INSET,
                    std::max(minWidth, area.w - 2 * AREA_INSET)};
    if (area.kind == QLatin1String("rule")) {
        spot.x = area.x;
        spot.top = area.y + RULE_LIFT + answerBaseline(size, 0);
        spot.w = std::max(minWidth, area.w);
    } else if (area.kind == QLatin1String("line")) {
        spot.top = area.y + RULE_LIFT + answerBaseline(size, 0);
    } else if (area.kind == QLatin1String("cell") && area.h <= LINE_HIGH_MAX) {
        spot.top = area.y + (area.h + answerHeight(size, 1)) / 2;
    }
    clearOfLabel(area, size, minWidth, spot);
    return spot;
}

bool answerInArea(const AnswerArea& area, const PageObject& answer) {
    const double size = answer.size > 0 ? answer.size : SHOWN_SIZE;
    const AnswerSpot spot = answerSpot(area, size);
    if (std::abs(answer.x - spot.x) <= SPOT_TOL && std::abs(answer.y - spot.top) <= SPOT_TOL) return true;
    // Its top-left corner is no guide: in a table, or on a writing line, it lies within a few points of the
    // areas above and before. The middle of its first letter is where it is read.
    return within(area, answer.x + ANSWER_INSET + size / 2, answer.y - answerHeight(size, 1) / 2, 0);
}

bool areaOccupied(const AnswerArea& area, const Page& page) {
    return std::any_of(page.objects.begin(), page.objects.end(), [&](const PageObject& o) {
        if (o.is(ObjectType::Text)) return answerInArea(area, o);
        // Highlights and ink have no single position.
        return !o.is(ObjectType::Mark) && !o.is(ObjectType::Ink) && within(area, o.x, o.y, OCCUPIED_MARGIN);
    });
}

} // namespace wn
