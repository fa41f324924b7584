#include "editor/tool_table.h"

#include "editor/editor.h"
#include "editor/selection.h"
#include "editor/text_panel.h"
#include "editor/text_selection.h"
#include "editor/text_tool.h"
#include "editor/tool_cursors.h"

namespace wn {

QVector<ToolEntry> editorTools(Editor& editor) {
    ToolEntry select = selectTool();
    select.handler = &editor.selection().pageText();

    ToolEntry text = textTool();
    text.handler = new TextTool(editor);
    text.cursor = textToolCursor;
    text.panel = editor.textPanel();

    return {select, text};
}

} // namespace wn
