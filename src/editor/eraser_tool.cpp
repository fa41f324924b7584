/*
 * Turns a pointer gesture into removals from the pages. A press on a sheet arms the gesture, and
 * the press, drags and release then pass their points to eraseAt. In Object mode that tries an
 * overlay object, then a mark, then the ink, and stops at the first that takes the touch; Partial
 * mode goes straight to the ink. The removal paths share captured_, so whichever of them removes
 * something first accounts for the gesture's single undo step.
 */
#include "editor/eraser_tool.h"

#include "editor/answers.h"
#include "editor/editor.h"
#include "editor/object_layer.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/study_mode.h"
#include "editor/tools.h"
#include "ink/erase.h"
#include "ink/marks.h"
#include "ink/page_ink.h"
#include "ink/ink_replay.h"

namespace wn {

namespace {

constexpr int QUOTED_CHARACTERS = 28;
constexpr double MARK_SLACK = 1; // points around a mark's rectangles that still touch it

} // namespace

QString erasedAnswerMessage(const QString& text) {
    const QString words = text.trimmed();
    // The trimmed text is measured, so blanks around an answer don't use up the quote. A
    // 40-character answer shows its first 28 characters and an ellipsis; one of exactly 28 is
    // shown whole.
    const QString quoted =
        words.size() > QUOTED_CHARACTERS ? words.left(QUOTED_CHARACTERS) + QStringLiteral("…") : words;
    return QStringLiteral("Erased an answer — \"%1\". Press Ctrl+Z to bring it back.").arg(quoted);
}

EraserTool::EraserTool(Editor& editor) : QObject(&editor), editor_(editor) {
    connect(&editor.tools(), &Tools::toolChanged, this, [this](const QString& key) {
        if (key == ERASER_TOOL) editor_.selection().clearAll();
        editor_.answers().setErasable(key == ERASER_TOOL);
    });
}

void EraserTool::setMode(EraseMode mode) {
    mode_ = mode;
    emit modeChanged();
}

void EraserTool::press(QPointF stage) {
    // erasing_ stays as it was here, so a gesture that starts off the sheets does not begin
    // erasing when it later crosses one.
    if (!editor_.sheetAt(stage)) return; // a gutter
    erasing_ = true;
    captured_ = false;
    eraseAt(stage);
}

void EraserTool::drag(QPointF stage) {
    if (erasing_) eraseAt(stage);
}

void EraserTool::release(QPointF stage) {
    // The release point is erased too, and this has to come before erasing_ falls, because drag
    // checks it.
    drag(stage);
    erasing_ = false;
}

void EraserTool::captureOnce() {
    if (captured_) return;
    captured_ = true;
    editor_.history().capture(editor_.document()->pages);
}

void EraserTool::eraseAt(QPointF stage) {
    const std::optional<int> page = editor_.sheetAt(stage);
    if (!page || !editor_.document()) return;
    if (mode_ == EraseMode::Object && eraseObject(stage)) return;
    // Objects were tested in stage coordinates; marks and strokes are stored in page points, so
    // the position is converted first.
    const QPointF at = editor_.layout().boxes[*page].toPdfPoint(stage, editor_.layout().scale);
    if (mode_ == EraseMode::Object && eraseMark(*page, {at.x(), at.y()})) return;
    eraseStrokes(*page, {at.x(), at.y()});
}

bool EraserTool::eraseObject(QPointF stage) {
    const QString id =
        editor_.objects().topmostAt(stage, {ObjectType::Text, ObjectType::Image, ObjectType::Audio});
    if (id.isEmpty()) return false;
    // Returning true uses up the touch, so the marks and ink beneath the object are left alone as
    // well.
    if (editor_.study().refusesRemoval(id)) return true; // parked for study: it stays
    // The words are copied before the removal, as the object can't be read afterwards.
    QString words;
    for (const Page& page : editor_.document()->pages)
        for (const PageObject& o : page.objects)
            if (o.id == id && o.is(ObjectType::Text)) words = o.text;
    // captureOnce is not called on this path: remove is told through `first` whether this is the
    // gesture's first removal, and captured_ is set so that later removals take no second step.
    const bool first = !captured_;
    captured_ = true;
    editor_.selection().clearAll();
    editor_.objects().remove(id, first);
    if (!words.trimmed().isEmpty()) emit editor_.toast(erasedAnswerMessage(words), QStringLiteral("warn"));
    return true;
}

bool EraserTool::eraseMark(int page, PointF at) {
    // A highlight goes whole: it is never holed.
    const qsizetype hit = markAt(editor_.document()->pages[page].objects, at, MARK_SLACK);
    if (hit < 0) return false;
    captureOnce();
    // hit is an index rather than a pointer, so it still fits when this write detaches the list
    // from the snapshot.
    editor_.document()->pages[page].objects.removeAt(hit);
    editor_.painter().repaintPageInk(page);
    editor_.queueSave();
    return true;
}

bool EraserTool::eraseStrokes(int page, PointF at) {
    QVector<PageObject>& objects = editor_.document()->pages[page].objects;
    const auto ink = std::find_if(objects.begin(), objects.end(),
                                  [](const PageObject& o) { return o.is(ObjectType::Ink); });
    if (ink == objects.end()) return false;
    QVector<Stroke> kept;
    QRectF changed; // where the sheet's ink is drawn again
    const SheetBox& box = editor_.layout().boxes[page];
    for (const Stroke& stroke : std::as_const(ink->strokes)) {
        // What is left of the stroke: in Object mode nothing or the whole stroke, in Partial mode
        // the parts outside the circle.
        const QVector<Stroke> pieces =
            mode_ == EraseMode::Object
                ? (strokeTouches(stroke, at, ERASER_RADIUS_PT) ? QVector<Stroke>{} : QVector<Stroke>{stroke})
                : rubOut(stroke, at, ERASER_RADIUS_PT);
        // Untouched means one piece with the same points. A stroke cut through its middle comes
        // back as two pieces and one wholly erased as none, so both add their old bounds to the
        // area to redraw.
        if (pieces.size() != 1 || pieces.first().points != stroke.points)
            changed |= strokeBounds(stroke, box.pageHeight, editor_.layout().scale);
        kept += pieces;
    }
    // Leaving here keeps a pass over blank paper from taking an undo step or queueing a save.
    if (changed.isEmpty()) return false;
    captureOnce();
    // Looked up again after the capture: the snapshot shares the pages' data until they are written through
    // a fresh access, which copies them first.
    Page& now = editor_.document()->pages[page];
    for (PageObject& o : now.objects)
        if (o.is(ObjectType::Ink)) o.strokes = kept;
    dropEmptyInk(now);
    editor_.painter().repaintPageInk(page, changed);
    editor_.queueSave();
    return true;
}

} // namespace wn
