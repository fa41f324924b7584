/*
 * Turns a pointer drag into a shape object. press fixes the sheet and the start, drag sketches the
 * shape on the preview, and release adds it to the page through editObjects. page_ is set just
 * while a drag is under way, so drag and release do nothing without a press that landed on a
 * sheet; switching to another tool drops the drag through stop.
 */
#include "editor/shape_tool.h"

#include "editor/draw_tool.h"
#include "editor/editor.h"
#include "editor/ink_preview.h"
#include "editor/tools.h"

namespace wn {

namespace {
constexpr double TAP_SIZE = 3; // points: a drag shorter than this both ways is a tap
}

ShapeTool::ShapeTool(Editor& editor, const DrawTool& pen) : QObject(&editor), editor_(editor), pen_(pen) {
    connect(&editor.tools(), &Tools::toolChanged, this, [this](const QString& key) {
        if (key != SHAPE_TOOL) stop();
    });
}

void ShapeTool::setKind(const QString& kind) {
    settings_.kind = kind;
    emit settingsChanged();
}

void ShapeTool::setColour(const QString& colour) {
    settings_.colour = colour;
    emit settingsChanged();
}

void ShapeTool::setFilled(bool filled) {
    settings_.filled = filled;
    emit settingsChanged();
}

void ShapeTool::press(QPointF stage) {
    stop();
    page_ = editor_.sheetAt(stage);
    if (!page_ || !editor_.document()) return page_.reset();
    from_ = to_ = editor_.layout().boxes[*page_].toPdfPoint(stage, editor_.layout().scale);
}

void ShapeTool::drag(QPointF stage) {
    if (!page_) return;
    const SheetLayout& layout = editor_.layout();
    const SheetBox& box = layout.boxes[*page_];
    to_ = box.toPdfPoint(stage, layout.scale);
    // The start is kept in page points and mapped back at each move, so it stays on its spot of
    // the page if the scale changes.
    const QPointF from(box.toScreenX(from_.x(), layout.scale), box.toScreenY(from_.y(), layout.scale));
    const double width = std::max(1.0, pen_.pen().width * layout.scale);
    // Room for what is painted beyond the two ends: a 2-pixel line gets 8 pixels on each side.
    const double spare = width * 3 + 2;
    const QRect area = QRectF(from, stage).normalized().adjusted(-spare, -spare, spare, spare).toAlignedRect();
    editor_.stage()->preview()->sketch(
        [from, stage, width, s = settings_](QPainter& p) {
            paintShape(p, s.kind, from, stage, QColor(s.colour), width, s.filled);
        },
        area);
}

void ShapeTool::release(QPointF stage) {
    if (!page_) return;
    drag(stage);
    // Copied before stop() empties page_; from_ and to_ outlast it.
    const int page = *page_;
    stop();
    const QPointF size = to_ - from_;
    if (std::abs(size.x()) < TAP_SIZE && std::abs(size.y()) < TAP_SIZE) return;
    PageObject shape = makeShapeObject(settings_.kind, from_.x(), from_.y(), size.x(), size.y(), settings_.colour,
                                       pen_.pen().width, settings_.filled);
    editor_.editObjects([&](QVector<Page>& pages) {
        shape.z = nextZ(pages[page]);
        pages[page].objects.append(shape);
    });
}

void ShapeTool::stop() {
    editor_.stage()->preview()->end();
    page_.reset();
}

} // namespace wn
