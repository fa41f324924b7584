/*
 * Turns pointer positions into ink strokes and holds the pen they are drawn with. A press fixes
 * the page, drags collect points in that page's coordinates while the preview follows in stage
 * coordinates, and finish commits the result, whether reached by release, a new press or a change
 * to another tool. page_ is set only while a stroke is being drawn, and the handlers rely on it.
 */
#include "editor/draw_tool.h"

#include "editor/editor.h"
#include "editor/ink_preview.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/tools.h"
#include "ink/ink_replay.h"
#include "ink/page_ink.h"
#include "ink/simplify.h"

#include <algorithm>

namespace wn {

DrawTool::DrawTool(Editor& editor) : QObject(&editor), editor_(editor) {
    connect(&editor.tools(), &Tools::toolChanged, this, &DrawTool::toolChosen);
}

void DrawTool::toolChosen(const QString& key) {
    if (key != DRAW_TOOL) return finish();
    pen_ = {};
    editor_.selection().clearAll();
    emit penChanged();
}

void DrawTool::setPenColour(const QString& colour) {
    pen_.colour = colour;
    emit penChanged();
}

void DrawTool::setPenWidth(double width) {
    pen_.width = width;
    emit penChanged();
}

void DrawTool::press(QPointF stage) {
    finish();
    page_ = editor_.sheetAt(stage);
    if (!page_) return; // a gutter
    const SheetLayout& layout = editor_.layout();
    const QPointF at = layout.boxes[*page_].toPdfPoint(stage, layout.scale);
    points_ = {{at.x(), at.y()}};
    // The preview works in stage coordinates, so the width is scaled: 3 points at scale 1.5 become
    // 4.5, with 0.5 as the least.
    editor_.stage()->preview()->begin(QColor(pen_.colour), std::max(0.5, pen_.width * layout.scale), 1);
    editor_.stage()->preview()->add(stage);
}

void DrawTool::drag(QPointF stage) {
    if (!page_) return;
    // Every position on the stroke's own sheet, even where the pointer strays past its edge.
    const SheetLayout& layout = editor_.layout();
    const QPointF at = layout.boxes[*page_].toPdfPoint(stage, layout.scale);
    points_.append({at.x(), at.y()});
    editor_.stage()->preview()->add(stage);
}

void DrawTool::release(QPointF stage) {
    if (page_) drag(stage);
    finish();
}

void DrawTool::finish() {
    editor_.stage()->preview()->end();
    if (!page_) return;
    const int page = *page_;
    // Cleared here so that a later finish, as on a tool change after the release, cannot commit
    // the stroke again.
    page_.reset();
    // Only the press and its release at one spot: a tap.
    QVector<PointF> points;
    // Drops only consecutive repeats: A, A, B, A becomes A, B, A, so a line that returns to an
    // earlier spot keeps it.
    for (const PointF& p : std::as_const(points_))
        if (points.isEmpty() || !(p == points.last())) points.append(p);
    points_.clear();
    if (points.size() < 2 || !editor_.document() || page >= editor_.document()->pages.size()) return;
    Stroke stroke;
    stroke.points = simplifyStroke(points);
    stroke.colour = pen_.colour;
    stroke.width = pen_.width;
    stroke.alpha = 1;
    commitStroke(editor_, page, stroke);
}

void commitStroke(Editor& editor, int page, const Stroke& stroke) {
    // The capture must precede the append, or undo would bring back pages that already hold the
    // stroke. The caller ensures an open document and a valid page.
    editor.history().capture(editor.document()->pages);
    appendStroke(editor.document()->pages[page], stroke);
    editor.painter().repaintPageInk(
        page, strokeBounds(stroke, editor.layout().boxes[page].pageHeight, editor.layout().scale));
    editor.queueSave();
}

bool DrawTool::hasStrokesOnPage() const {
    const Document* doc = editor_.currentDoc();
    const int page = editor_.currentPageNumber() - 1;
    if (!doc || page < 0 || page >= doc->pages.size()) return false;
    const QVector<PageObject>& objects = doc->pages[page].objects;
    return std::any_of(objects.begin(), objects.end(),
                       [](const PageObject& o) { return o.is(ObjectType::Ink) && !o.strokes.isEmpty(); });
}

bool DrawTool::clearPage() {
    // Leaves before the capture, so a page without strokes gets no empty undo step.
    if (!hasStrokesOnPage()) return false;
    const int page = editor_.currentPageNumber() - 1;
    editor_.history().capture(editor_.document()->pages);
    editor_.document()->pages[page].objects.removeIf(
        [](const PageObject& o) { return o.is(ObjectType::Ink); });
    editor_.painter().repaintPageInk(page);
    editor_.queueSave();
    return true;
}

} // namespace wn
