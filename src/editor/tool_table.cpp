#include "editor/tool_table.h"

#include "editor/draw_panel.h"
#include "editor/draw_tool.h"
#include "editor/editor.h"
#include "editor/erase_panel.h"
#include "editor/eraser_tool.h"
#include "editor/night.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/stage.h"
#include "editor/stroke_pick.h"
#include "editor/text_panel.h"
#include "editor/text_selection.h"
#include "editor/text_tool.h"
#include "editor/tool_cursors.h"
#include "editor/tools.h"
#include "ink/ink_replay.h"
#include "model/document.h"

namespace wn {

QVector<ToolEntry> editorTools(Editor& editor) {
    ToolEntry select = selectTool();
    select.handler = new SelectTool(editor, editor.selection().pageText());

    ToolEntry text = textTool();
    text.handler = new TextTool(editor);
    text.cursor = textToolCursor;
    text.panel = editor.textPanel();

    auto* pen = new DrawTool(editor);
    ToolEntry draw = drawTool(QColor(pen->pen().colour));
    draw.handler = pen;
    draw.cursor = [pen] { return penCursor(QColor(pen->pen().colour)); };
    draw.panel = new DrawPanel(*pen, editor.prefs());
    QObject::connect(pen, &DrawTool::penChanged, &editor, [&editor, pen] {
        editor.tools().setToolColour(DRAW_TOOL, QColor(pen->pen().colour));
        if (editor.tools().activeTool() == DRAW_TOOL)
            editor.stage()->overlay()->setCursor(penCursor(QColor(pen->pen().colour)));
    });

    // What pages hold in their own pictures: highlights, then every stroke.
    editor.painter().addInkPainter(
        [](QPainter& painter, const Page& page, const SheetBox& box, double scale, bool night) {
            paintPageInk(painter, page, box.pageHeight, scale,
                         [night](const QColor& c) { return night ? nightColour(c) : c; });
        });

    auto* rubber = new EraserTool(editor);
    ToolEntry eraser = eraserTool();
    eraser.handler = rubber;
    eraser.panel = new ErasePanel(*rubber);

    return {select, text, draw, eraser};
}

} // namespace wn
