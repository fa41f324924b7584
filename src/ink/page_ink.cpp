/*
 * Keeps a page's freehand strokes together in the first ink object found in its list.
 */
#include "ink/page_ink.h"

#include <algorithm>

namespace wn {

void appendStroke(Page& page, const Stroke& stroke) {
    auto ink = std::find_if(page.objects.begin(), page.objects.end(),
                            [](const PageObject& o) { return o.is(ObjectType::Ink); });
    if (ink == page.objects.end()) {
        PageObject made = makeInkObject();
        made.z = nextZ(page);
        page.objects.append(made);
        // The append stores a copy and may move the list's storage, so the iterator is taken anew.
        ink = page.objects.end() - 1;
    }
    ink->strokes.append(stroke);
}

void dropEmptyInk(Page& page) {
    page.objects.removeIf([](const PageObject& o) { return o.is(ObjectType::Ink) && o.strokes.isEmpty(); });
}

} // namespace wn
