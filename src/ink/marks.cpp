/*
 * Finds and replaces marks by comparing rectangles pair by pair, a pair counting as the same words
 * once its shared area is large enough against the smaller rectangle.
 */
#include "ink/marks.h"

#include <algorithm>

namespace wn {

namespace {

constexpr double OVERLAP_SHARE = 0.4;

bool pairOverlaps(const RectF& a, const RectF& b) {
    // Rectangles are kept by their top edge, y upward: a rectangle runs from y − h up to y.
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y, b.y) - std::max(a.y - a.h, b.y - b.h);
    const double smaller = std::min(a.w * a.h, b.w * b.h);
    // Both sides are tested because two negative ones would multiply to a positive area. A 10 by
    // 10 rectangle sharing 5 by 10 with a larger one overlaps (50 > 40); sharing 3 by 10 it does
    // not.
    return w > 0 && h > 0 && smaller > 0 && w * h > OVERLAP_SHARE * smaller;
}

} // namespace

bool marksOverlap(const QVector<RectF>& a, const QVector<RectF>& b) {
    return std::any_of(a.begin(), a.end(), [&](const RectF& ra) {
        return std::any_of(b.begin(), b.end(), [&](const RectF& rb) { return pairOverlaps(ra, rb); });
    });
}

qsizetype markAt(const QVector<PageObject>& objects, PointF at, double spare) {
    for (qsizetype i = objects.size() - 1; i >= 0; --i) {
        if (!objects[i].is(ObjectType::Mark)) continue;
        for (const RectF& r : objects[i].rects)
            if (at.x >= r.x - spare && at.x <= r.x + r.w + spare && at.y <= r.y + spare &&
                at.y >= r.y - r.h - spare)
                return i;
    }
    return -1;
}

QString layMark(Page& page, const QString& kind, const QString& colour, const QVector<RectF>& rects) {
    // An old mark goes whole even when only one of its rectangles overlaps, and an empty kind
    // counts as a highlight. Removing first keeps the new mark out of its own search.
    page.objects.removeIf([&](const PageObject& o) {
        return o.is(ObjectType::Mark) && (o.kind.isEmpty() ? MARK_HIGHLIGHT : o.kind) == kind &&
               marksOverlap(o.rects, rects);
    });
    PageObject mark = makeMarkObject(kind, rects, colour);
    mark.z = nextZ(page);
    page.objects.append(mark);
    return mark.id;
}

} // namespace wn
