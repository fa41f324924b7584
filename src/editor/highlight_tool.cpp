/*
 * Turns a press, drag and release into a text mark, a freehand stroke or the picking of a mark.
 * The drag feeds three things at once: the page's text selection, the list of points in page units
 * and the on-screen preview. The release then decides: no real movement picks the mark under the
 * press, selected words are marked, and otherwise the collected points become a stroke. page_ is
 * set just while a drag is under way, and drag and release do nothing without it.
 */
#include "editor/highlight_tool.h"

#include "editor/editor.h"
#include "editor/ink_preview.h"
#include "editor/draw_tool.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/text_selection.h"
#include "editor/tools.h"
#include "ink/simplify.h"

#include <QMap>

namespace wn {

namespace {

constexpr double MOVE_SLOP = 4;          // pixels a press may wander and still be a tap
// The preview line has this width for both kinds; the finished stroke takes one of the freehand
// widths below.
constexpr double PREVIEW_WIDTH = 6;      // points
constexpr double TAP_SPARE = 2;          // points around a mark's rectangles that a tap still hits
constexpr double FREEHAND_HIGHLIGHT = 14, FREEHAND_UNDERLINE = 2; // points

} // namespace

HighlightTool::HighlightTool(Editor& editor, TextSelection& pageText)
    : QObject(&editor), editor_(editor), pageText_(pageText) {
    connect(&editor.tools(), &Tools::toolChanged, this, [this](const QString& key) {
        // Changing tools in mid-drag drops the drag, so its release lays nothing.
        if (key != HIGHLIGHT_TOOL) stop();
    });
}

void HighlightTool::setKind(const QString& kind) {
    settings_.kind = kind;
    emit settingsChanged();
}

void HighlightTool::setColour(const QString& colour) {
    settings_.colour = colour;
    emit settingsChanged();
}

void HighlightTool::press(QPointF stage) {
    stop();
    pageText_.press(stage);
    page_ = editor_.sheetAt(stage);
    // A press off the sheets leaves page_ empty, which makes the rest of the gesture a no-op here.
    if (!page_ || !editor_.document()) return page_.reset();
    pressedAt_ = stage;
    moved_ = false;
    const SheetLayout& layout = editor_.layout();
    const QPointF at = layout.boxes[*page_].toPdfPoint(stage, layout.scale);
    points_ = {{at.x(), at.y()}};
    editor_.stage()->preview()->begin(QColor(settings_.colour), PREVIEW_WIDTH * layout.scale, MARK_ALPHA);
    editor_.stage()->preview()->add(stage);
}

void HighlightTool::drag(QPointF stage) {
    if (!page_) return;
    const QPointF travel = stage - pressedAt_;
    // Once set, this stays set until the next press, so a drag that returns to its start is still
    // a drag. A travel of (3, 4) is a tap and one of (5, 0) is not.
    if (std::abs(travel.x()) > MOVE_SLOP || std::abs(travel.y()) > MOVE_SLOP) moved_ = true;
    if (!moved_) return;
    pageText_.dragWords(stage);
    const SheetLayout& layout = editor_.layout();
    // The pressed sheet's box is used throughout, so a freehand stroke stays in that page's
    // coordinates even when the pointer leaves it.
    const QPointF at = layout.boxes[*page_].toPdfPoint(stage, layout.scale);
    points_.append({at.x(), at.y()});
    editor_.stage()->preview()->add(stage);
}

void HighlightTool::release(QPointF stage) {
    if (!page_) return;
    drag(stage);
    // Copied out first, because stop() resets page_. It leaves points_ and the text selection
    // alone, which the steps below still need.
    const int page = *page_;
    const bool moved = moved_;
    stop();
    if (!moved) return pickMarkAt(page, pressedAt_);
    // Read before clear() drops the selection these pieces come from.
    const QVector<QRectF> fragments = pageText_.fragments();
    pageText_.clear();
    if (fragments.isEmpty())
        markFreehand(page);
    else
        markWords(fragments);
}

bool HighlightTool::stop() {
    editor_.stage()->preview()->end();
    const bool was = page_.has_value();
    page_.reset();
    return was;
}

void HighlightTool::pickMarkAt(int page, QPointF stage) {
    pageText_.clear();
    const QPointF at = editor_.layout().boxes[page].toPdfPoint(stage, editor_.layout().scale);
    const QVector<PageObject>& objects = editor_.document()->pages[page].objects;
    const qsizetype hit = markAt(objects, {at.x(), at.y()}, TAP_SPARE);
    if (hit < 0) return;
    editor_.selection().clearAll();
    editor_.selection().pick({Picked::Kind::Mark, page, objects[hit].id});
}

void HighlightTool::markWords(const QVector<QRectF>& fragments) {
    // Each line's piece on the sheet under its middle, in that page's points, grouped by page.
    const SheetLayout& layout = editor_.layout();
    QMap<int, QVector<RectF>> byPage;
    for (const QRectF& piece : fragments) {
        // Slivers less than a pixel wide or high are skipped.
        if (piece.width() < 1 || piece.height() < 1) continue;
        const std::optional<int> page = editor_.sheetAt(piece.center());
        if (!page) continue;
        const QPointF corner = layout.boxes[*page].toPdfPoint(piece.topLeft(), layout.scale);
        // Sizes go from pixels back to points: a piece 150 pixels wide at a scale of 1.5 is 100
        // points wide.
        byPage[*page].append(
            {corner.x(), corner.y(), piece.width() / layout.scale, piece.height() / layout.scale});
    }
    if (byPage.isEmpty()) return;
    // Taken once, ahead of the loop, so a drag across two pages is undone together.
    editor_.history().capture(editor_.document()->pages);
    for (auto it = byPage.cbegin(); it != byPage.cend(); ++it) {
        layMark(editor_.document()->pages[it.key()], settings_.kind, settings_.colour, it.value());
        editor_.painter().repaintPageInk(it.key());
    }
    editor_.rebuildOverlay();
    editor_.queueSave();
}

void HighlightTool::markFreehand(int page) {
    if (points_.size() < 2) return;
    Stroke stroke;
    stroke.points = simplifyStroke(points_);
    stroke.colour = settings_.colour;
    stroke.width = settings_.kind == MARK_UNDERLINE ? FREEHAND_UNDERLINE : FREEHAND_HIGHLIGHT;
    stroke.alpha = MARK_ALPHA;
    commitStroke(editor_, page, stroke);
}

} // namespace wn
