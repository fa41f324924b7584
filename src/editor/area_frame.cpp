#include "editor/area_frame.h"

#include "export/answer_layout.h"
#include "model/page_object.h"

namespace wn {

namespace {

constexpr double OCCUPIED_MARGIN = 6;
constexpr double AREA_INSET = 3;
// A baseline this far above a fill-in rule, so descenders cross it a little as in handwriting.
constexpr double RULE_LIFT = 2;
// A cell no taller than this is a line to write on (ruled writing lines, a table row): the answer sits on
// its lower rule rather than hanging from the upper one.
constexpr double WRITING_LINE_MAX = 40;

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
        }
        std::swap(W, H);
    }
    return areas;
}

bool areaOccupied(const AnswerArea& area, const Page& page) {
    for (const PageObject& o : page.objects) {
        // Highlights and ink have no single position.
        if (o.is(ObjectType::Mark) || o.is(ObjectType::Ink)) continue;
        if (o.x >= area.x - OCCUPIED_MARGIN && o.x <= area.x + area.w + OCCUPIED_MARGIN &&
            o.y >= area.y - OCCUPIED_MARGIN && o.y <= area.y + area.h + OCCUPIED_MARGIN)
            return true;
    }
    return false;
}

AnswerSpot answerSpot(const AnswerArea& area, double size, double minWidth) {
    AnswerSpot spot{area.x + AREA_INSET, area.y + area.h - AREA_INSET,
                    std::max(minWidth, area.w - 2 * AREA_INSET)};
    if (area.kind == QLatin1String("rule")) {
        spot.x = area.x;
        spot.top = area.y + RULE_LIFT + answerBaseline(size, 0);
        spot.w = std::max(minWidth, area.w);
    } else if (area.kind == QLatin1String("cell") && area.h <= WRITING_LINE_MAX) {
        spot.top = std::min(spot.top, area.y + RULE_LIFT + answerBaseline(size, 0));
    }
    return spot;
}

} // namespace wn
