/*
 * Edits a document's page list in place. Page numbers are looked up by linear search rather than
 * used as positions, and each insertion, removal or move ends in renumber, so numbers held by a
 * caller go stale after it. Both insert functions go through insertAfter. Turning a page rewrites
 * its objects' coordinates and keeps its number.
 */
#include "model/page_ops.h"

#include "model/catalogues.h"

namespace wn {

static int indexOfPage(const Document& doc, int n) {
    for (int i = 0; i < doc.pages.size(); ++i)
        if (doc.pages[i].n == n) return i;
    return -1;
}

void renumber(Document& doc) {
    for (int i = 0; i < doc.pages.size(); ++i) doc.pages[i].n = i + 1;
}

static Page& insertAfter(Document& doc, int afterN, Page page) {
    const int after = indexOfPage(doc, afterN);
    const int at = after < 0 ? 0 : after + 1;
    doc.pages.insert(at, std::move(page));
    renumber(doc);
    return doc.pages[at];
}

Page& insertTemplatePage(Document& doc, int afterN, const QString& paper, std::optional<PageDims> size) {
    PageDims dims{A4_WIDTH, A4_HEIGHT};
    if (size) {
        dims = *size;
    } else if (!doc.pages.isEmpty()) {
        // For an unknown afterN the neighbour is the first page, the one the new page will
        // precede. A neighbour without positive sizes leaves A4 in place.
        const int i = indexOfPage(doc, afterN);
        const Page& neighbour = doc.pages[i < 0 ? 0 : i];
        if (neighbour.width > 0 && neighbour.height > 0) dims = {neighbour.width, neighbour.height};
    }
    return insertAfter(doc, afterN, makeTemplatePage(0, dims.width, dims.height, paper));
}

Page& insertScanPage(Document& doc, int afterN, const QString& assetId, double width, double height) {
    return insertAfter(doc, afterN, makeScanPage(0, width, height, assetId));
}

bool removePage(Document& doc, int n) {
    const int i = indexOfPage(doc, n);
    if (doc.pages.size() <= 1 || i < 0) return false;
    doc.pages.removeAt(i);
    renumber(doc);
    return true;
}

bool movePage(Document& doc, int n, int delta) {
    const int from = indexOfPage(doc, n);
    const int to = from + delta;
    // from needs its own test: a missing page gives -1, and a delta of 1 would then yield the
    // valid-looking target 0.
    if (from < 0 || to < 0 || to >= doc.pages.size()) return false;
    doc.pages.move(from, to);
    renumber(doc);
    return true;
}

bool rotatePage(Document& doc, int n) {
    const int i = indexOfPage(doc, n);
    if (i < 0) return false;
    Page& page = doc.pages[i];
    const double W = page.effectiveWidth();
    const double H = page.effectiveHeight();
    // (x, y) on the old page lands on (y, W - x) on the turned one.
    for (PageObject& o : page.objects) {
        if (o.is(ObjectType::Ink)) {
            for (Stroke& s : o.strokes)
                for (PointF& p : s.points) p = {p.y, W - p.x};
        } else if (o.is(ObjectType::Mark)) {
            // y is the top edge and grows upwards. With W = 600, x 100, y 700, w 50, h 20 becomes
            // x 680, y 500, w 20, h 50.
            for (RectF& r : o.rects) r = {r.y - r.h, W - r.x, r.h, r.w};
        } else {
            // Only the anchor travels: the old bottom-left corner becomes the new (x, y).
            const double h = o.hasHeight() ? o.h : 0;
            // Kept because o.x is overwritten before the new y is worked out from it.
            const double oldX = o.x;
            o.x = o.y - h;
            o.y = W - oldX;
        }
    }
    page.width = H;
    page.height = W;
    page.rotation = (page.rotation + 90) % 360;
    return true;
}

} // namespace wn
