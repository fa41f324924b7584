/*
 * Turns a press and release on bare page into a new answer, converting the release point from
 * stage pixels to the page's PDF coordinates.
 */
#include "editor/text_tool.h"

#include "editor/answers.h"
#include "editor/editor.h"
#include "editor/selection.h"
#include "export/answer_layout.h"

namespace wn {

namespace {

constexpr double CLICK_SLOP = 4; // pixels a click may wobble

} // namespace

TextTool::TextTool(Editor& editor) : QObject(&editor), editor_(editor) {}

void TextTool::press(QPointF stage) {
    pressedAt_ = stage;
}

void TextTool::release(QPointF stage) {
    if (!pressedAt_) return;
    const QPointF travel = stage - *pressedAt_;
    pressedAt_.reset();
    // Taken before the travel test, so a drag uses up the flag too and it cannot affect a later
    // click.
    const bool finishOnly = editor_.selection().takeDeselectOnly();
    // Measured per axis: (3, 3) is still a click, (4, 0) is not.
    if (std::abs(travel.x()) >= CLICK_SLOP || std::abs(travel.y()) >= CLICK_SLOP) return;
    if (finishOnly) {
        editor_.selection().clearAll();
        return;
    }
    const std::optional<int> page = editor_.sheetAt(stage);
    if (!page) return; // a gutter
    const QPointF at = editor_.layout().boxes[*page].toPdfPoint(stage, editor_.layout().scale);
    editor_.answers().addText(*page, at.x(), at.y(), FREE_BOX_WIDTH);
}

} // namespace wn
