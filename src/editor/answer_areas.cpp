/*
 * Stores the answer areas found for each page source and shows them as boxes on the editor's
 * overlay. found() records a result and rebuilds the sheets that show that source; for each sheet,
 * framed() turns the areas to the page's rotation, shown() drops the ignored and occupied ones,
 * and rebuildPage() makes a box for each one left. A chosen box passes its area to the editor's
 * answers. The boxes are children of the overlay, so they are held by guarded pointers.
 */
#include "editor/answer_areas.h"

#include "editor/answers.h"
#include "editor/area_box.h"
#include "editor/area_frame.h"
#include "editor/editor.h"
#include "editor/sheet_painter.h"
#include "editor/stage.h"
#include "model/page.h"

namespace wn {

AnswerAreas::AnswerAreas(Editor& editor) : QObject(&editor), editor_(editor) {}

// Pages made from the same PDF page share a key, and so share one search and one result. A page
// without a PDF source has an empty key.
QString AnswerAreas::key(const Page& page) {
    if (page.isPdf()) return QStringLiteral("pdf:%1").arg(page.from->index);
    return {};
}

void AnswerAreas::clear() {
    areas_.clear();
    spaces_.clear();
}

bool AnswerAreas::wanted(const Page& page) const {
    // A source searched without success is stored with an empty list and is not wanted again.
    return !areas_.contains(key(page));
}

void AnswerAreas::found(const Page& page, const QVector<AnswerArea>& areas, QSizeF space) {
    const QString k = key(page);
    areas_.insert(k, areas);
    spaces_.insert(k, space);
    // Only the sheets showing this page source change.
    const Document* doc = editor_.currentDoc();
    for (const SheetBox& box : editor_.layout().boxes)
        if (box.shown && key(doc->pages[box.index]) == k) {
            rebuildPage(box.index);
            editor_.answers().checkOverflowOn(box.index);
        }
    emit areasFound();
}

QVector<AnswerArea> AnswerAreas::framed(int index) const {
    const Document* doc = editor_.currentDoc();
    if (!doc || index < 0 || index >= doc->pages.size()) return {};
    const Page& page = doc->pages[index];
    if (isScanPage(page)) {
        // A photographed page's blanks are kept on it, in the photo's upright space, so they show as soon as
        // recognition stores them.
        const bool sideways = page.rotation % 180 != 0;
        // The effective size is the page as turned, so a quarter turn swaps it back: a page shown
        // 800 by 600 at 90 degrees has an upright space of 600 by 800.
        const QSizeF upright = sideways ? QSizeF(page.effectiveHeight(), page.effectiveWidth())
                                        : QSizeF(page.effectiveWidth(), page.effectiveHeight());
        return turnAreas(page.ocrAreas, upright, page.rotation);
    }
    const QString k = key(page);
    if (k.isEmpty() || !areas_.contains(k)) return {};
    // The stored areas know no rotation at all, so the PDF page's own is added to the one set on
    // the page: 90 and 180 make 270.
    const int rotation = editor_.painter().pdfRotation(page.from->index) + page.rotation;
    return turnAreas(areas_.value(k), spaces_.value(k), rotation);
}

QVector<AnswerArea> AnswerAreas::shown(int index) const {
    QVector<AnswerArea> out;
    for (const AnswerArea& a : framed(index))
        if (a.tier != QLatin1String("ignored") && !areaOccupied(a, editor_.currentDoc()->pages[index]))
            out.append(a);
    return out;
}

void AnswerAreas::setShown(bool shown) {
    shown_ = shown;
    rebuild();
}

// Existing boxes are switched in place; the stored flag serves those built later.
void AnswerAreas::setTakesPointer(bool takes) {
    takesPointer_ = takes;
    for (const QVector<QPointer<AreaBox>>& boxes : std::as_const(boxes_))
        for (const QPointer<AreaBox>& box : boxes)
            if (box) box->setAttribute(Qt::WA_TransparentForMouseEvents, !takes);
}

void AnswerAreas::rebuild() {
    // All boxes go first, including those of pages no longer shown. A pointer already cleared by
    // the overlay's own deletion is null, and deleting null does nothing.
    for (const QVector<QPointer<AreaBox>>& boxes : std::as_const(boxes_))
        for (const QPointer<AreaBox>& box : boxes)
            delete box;
    boxes_.clear();
    if (editor_.currentDoc())
        for (const SheetBox& box : editor_.layout().boxes)
            if (box.shown) rebuildPage(box.index);
    editor_.answers().checkOverflowAll();
}

void AnswerAreas::rebuildPage(int index) {
    // take() also drops the page's entry, so with the boxes hidden this removes the old ones and
    // stops.
    for (const QPointer<AreaBox>& box : boxes_.take(index))
        delete box;
    if (!shown_) return;
    Overlay* overlay = editor_.stage()->overlay();
    const SheetLayout& layout = editor_.layout();
    const SheetBox& box = layout.boxes[index];
    QVector<QPointer<AreaBox>>& boxes = boxes_[index];
    for (const AnswerArea& a : shown(index)) {
        const double s = layout.scale;
        // Page coordinates run upwards, so the top edge on screen comes from a.y + a.h.
        const QRectF r(box.toScreenX(a.x, s), box.toScreenY(a.y + a.h, s), a.w * s, a.h * s);
        // Drawn a little outside the printed box, so the outline shows beside the print.
        auto* area = new AreaBox(a, r.adjusted(-2.5, -2.5, 2.5, 2.5).toAlignedRect(), overlay);
        area->setAttribute(Qt::WA_TransparentForMouseEvents, !takesPointer_);
        connect(area, &AreaBox::chosen, this, [this, index, a] {
            // Queued, so the answer is added after the box's signal has returned: adding one can
            // rebuild the page and delete the very box that is emitting. The area is captured by
            // value for the same reason.
            QMetaObject::invokeMethod(this, [this, index, a] { editor_.answers().addInArea(index, a); },
                                      Qt::QueuedConnection);
        });
        area->lower(); // beneath the answers
        area->show();
        boxes.append(area);
    }
}

} // namespace wn
