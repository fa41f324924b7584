/*
 * Places a document's pages on the stage and finds pages again from a point or a line. One scale,
 * the fit to the widest page times the zoom, turns the points of the pages into whole pixels; the
 * lookups then walk the resulting boxes in page order. Nothing is kept between calls, so a new
 * width, zoom or view needs a new layout.
 */
#include "editor/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace wn {

// In an 800-pixel view a 595-point page gets 760 / 595, about 1.28. Below 40 pixels `available`
// turns negative and the result is MIN_FIT.
double fitScale(double widest, int innerWidth) {
    const double available = innerWidth - 40;
    return std::clamp(available / widest, MIN_FIT, MAX_FIT);
}

SheetLayout layoutSheets(const QVector<Page>& pages, int innerWidth, double zoom, NoteView view, int pageNo) {
    SheetLayout out;
    if (pages.isEmpty()) return out;
    double widest = 0;
    for (const Page& p : pages)
        widest = std::max(widest, p.effectiveWidth());
    out.fitted = fitScale(widest, innerWidth);
    out.scale = out.fitted * zoom;
    const int stageWidth = int(std::lround(widest * out.scale));
    int running = 0, pagedHeight = 0;
    for (int i = 0; i < pages.size(); ++i) {
        SheetBox box;
        box.index = i;
        box.pageWidth = pages[i].effectiveWidth();
        box.pageHeight = pages[i].effectiveHeight();
        box.width = int(std::lround(box.pageWidth * out.scale));
        box.height = int(std::lround(box.pageHeight * out.scale));
        box.left = int(std::lround((stageWidth - box.width) / 2.0));
        if (view == NoteView::Seamless) {
            box.top = running;
            running += box.height + PAGE_GAP;
        } else {
            box.shown = i + 1 == pageNo;
            if (box.shown) pagedHeight = box.height;
        }
        out.boxes.append(box);
    }
    // The loop adds a gap after the last sheet too, so one is taken off. Paged view without a
    // matching page leaves the height 0.
    out.stage = QSize(stageWidth, view == NoteView::Seamless ? std::max(0, running - PAGE_GAP) : pagedHeight);
    return out;
}

std::optional<int> boxAt(const SheetLayout& layout, QPointF stage) {
    for (const SheetBox& b : layout.boxes) {
        if (!b.shown || stage.y() < b.top || stage.y() > b.top + b.height) continue;
        // Shown sheets never overlap in height, so a miss sideways ends the search.
        if (stage.x() < b.left || stage.x() > b.left + b.width) return std::nullopt;
        return b.index;
    }
    return std::nullopt;
}

int pageAtLine(const SheetLayout& layout, double line) {
    int page = 1;
    for (const SheetBox& b : layout.boxes)
        if (b.shown && b.top <= line) page = b.index + 1;
    return page;
}

double steppedZoom(double zoom, int steps) {
    // Rounded to whole percent, so repeated steps land on the same values both ways.
    const double z = std::round((zoom + steps * ZOOM_STEP) * 100) / 100;
    return std::clamp(z, MIN_ZOOM, MAX_ZOOM);
}

} // namespace wn
