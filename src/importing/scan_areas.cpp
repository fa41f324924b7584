/*
 * Scales the blanks found on a photo from pixels to points and turns them from y down to y up.
 */
#include "importing/scan_areas.h"

#include "detect/layout_blanks.h"

namespace wn {

QVector<AnswerArea> scanPageAreas(const RecognisedPage& read, const Page& page) {
    if (read.width <= 0 || read.height <= 0) return {};
    // The photo is stored upright; a turned page has its width and height exchanged.
    const bool sideways = page.rotation % 180 != 0;
    const double width = sideways ? page.effectiveHeight() : page.effectiveWidth();
    const double height = sideways ? page.effectiveWidth() : page.effectiveHeight();
    // Each axis has its own scale, so a photo whose proportions differ slightly from the page's
    // still fills it.
    const double sx = width / read.width, sy = height / read.height;
    QVector<AnswerArea> areas;
    for (const LayoutBlank& blank : detectBlanksFromLayout(read.words, read.lines)) {
        AnswerArea area;
        area.x = blank.x * sx;
        // The blank's lower edge becomes the area's y: on a page 792 high at scale 0.5, y 100 and
        // h 20 give 792 - 60 = 732.
        area.y = height - (blank.y + blank.h) * sy;
        area.w = blank.w * sx;
        area.h = blank.h * sy;
        area.tier =
            blank.why == QLatin1String("trail") ? QStringLiteral("suggested") : QStringLiteral("auto");
        areas.append(area);
    }
    return areas;
}

} // namespace wn
