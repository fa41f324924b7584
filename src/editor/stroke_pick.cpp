/*
 * Tells clicks from drags for the Select tool and picks, outlines or deletes single ink strokes.
 * Every gesture goes to the page's text selection first; only a release close to its press is then
 * tested against the strokes. A pick is a page, an object id and a stroke index, looked up again
 * in the document whenever it is used, and showPicked redraws the decoration from it.
 */
#include "editor/stroke_pick.h"

#include "editor/editor.h"
#include "editor/pick_decor.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/text_selection.h"
#include "ink/erase.h"
#include "ink/ink_replay.h"
#include "ink/page_ink.h"

namespace wn {

namespace {

// Compared with the sum of both offsets: 1 across and 1 down is still a click, 2 across and 1 down
// is a drag.
constexpr double CLICK_SLOP = 3; // pixels a click may wobble

const Stroke* pickedStroke(Editor& editor, const Picked& picked) {
    const PageObject* ink = pickedObject(editor, Picked::Kind::Stroke, ObjectType::Ink);
    // The index is checked because the object's strokes may have become fewer since the pick was
    // made.
    return ink && picked.stroke >= 0 && picked.stroke < ink->strokes.size() ? &ink->strokes[picked.stroke] : nullptr;
}

} // namespace

bool deletePickedStroke(Editor& editor) {
    const Picked picked = editor.selection().picked();
    const Stroke* stroke = pickedStroke(editor, picked);
    if (!stroke) return false;
    const SheetBox& box = editor.layout().boxes[picked.page];
    // Measured while the stroke still exists; the repaint below needs the area it covered, in
    // pixels from the page's corner.
    const QRectF area = strokeBounds(*stroke, box.pageHeight, editor.layout().scale);
    editor.selection().clearAll();
    // The pages are captured before the change, so that undo brings the stroke back.
    editor.history().capture(editor.document()->pages);
    Page& page = editor.document()->pages[picked.page];
    for (PageObject& o : page.objects)
        if (o.id == picked.id) o.strokes.removeAt(picked.stroke);
    dropEmptyInk(page);
    editor.painter().repaintPageInk(picked.page, area);
    editor.queueSave();
    return true;
}

SelectTool::SelectTool(Editor& editor, TextSelection& pageText)
    : QObject(&editor), editor_(editor), pageText_(pageText) {
    connect(&editor.selection(), &Selection::pickedChanged, this, &SelectTool::showPicked);
    connect(&editor, &Editor::overlayRebuilt, this, &SelectTool::showPicked);
}

void SelectTool::press(QPointF stage) {
    pressedAt_ = stage;
    pageText_.press(stage);
}

void SelectTool::drag(QPointF stage) {
    pageText_.drag(stage);
}

void SelectTool::release(QPointF stage) {
    pageText_.release(stage);
    if ((stage - pressedAt_).manhattanLength() >= CLICK_SLOP) return;
    const std::optional<int> page = editor_.sheetAt(stage);
    const Document* doc = editor_.currentDoc();
    Picked hit;
    if (page && doc) {
        const QPointF at = editor_.layout().boxes[*page].toPdfPoint(stage, editor_.layout().scale);
        // No early exit: where strokes of several ink objects lie under the click, the last object
        // in the page's list wins.
        for (const PageObject& o : doc->pages[*page].objects)
            if (o.is(ObjectType::Ink))
                if (const int stroke = strokeAt(o.strokes, {at.x(), at.y()}); stroke >= 0)
                    hit = {Picked::Kind::Stroke, *page, o.id, stroke};
    }
    if (hit.kind == Picked::Kind::Stroke) {
        editor_.selection().clearAll();
        // Picked after clearing, since clearAll would drop the new pick as well.
        editor_.selection().pick(hit);
    } else if (editor_.selection().picked().kind == Picked::Kind::Stroke ||
               editor_.selection().picked().kind == Picked::Kind::Mark) {
        editor_.selection().clearAll();
    }
}

void SelectTool::showPicked() {
    delete outline_;
    delete bar_;
    const Picked picked = editor_.selection().picked();
    const Stroke* stroke = pickedStroke(editor_, picked);
    if (!stroke) return;
    const SheetBox& box = editor_.layout().boxes[picked.page];
    const double scale = editor_.layout().scale;
    // Its bounds widened by half its width (already in strokeBounds) and 2 points more.
    const double spare = 2 * scale;
    QRectF place = strokeBounds(*stroke, box.pageHeight, scale).adjusted(-spare, -spare, spare, spare);
    // strokeBounds measures from the page's corner, while the outline is placed on the overlay, so
    // the sheet's offset is added.
    place.translate(box.left, box.top);
    QWidget* overlay = editor_.stage()->overlay();
    QColor fill = accentOutline();
    fill.setAlphaF(0.08f);
    outline_ = new PickOutline(overlay, place.toAlignedRect(), accentOutline(), 1.5, fill, true);
    outline_->setObjectName(QStringLiteral("strokeOutline"));
    bar_ = makePickBar(overlay, outline_->pos(), [this] { deletePickedStroke(editor_); });
}

} // namespace wn
