#pragma once
// The tools the editor offers, in the rail's order, each with what it does on the page. A new tool is one
// row here, its entry (tool_entries) and its handler.
#include "editor/tool_entries.h"

#include <QVector>

namespace wn {

class Editor;

// Builds each tool's handler and settings panel for `editor` (they live as long as it does).
QVector<ToolEntry> editorTools(Editor& editor);

} // namespace wn
