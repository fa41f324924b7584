#include "editor/tool_entries.h"

#include "editor/tool_icons.h"

namespace wn {

ToolEntry selectTool() {
    return {SELECT_TOOL,
            QStringLiteral("Select"),
            QStringLiteral("Read the page, select its text, tap anything to edit it"),
            Qt::Key_V,
            paintSelectIcon,
            {},
            {}};
}

ToolEntry textTool() {
    return {TEXT_TOOL, QStringLiteral("Text"), QStringLiteral("Click anywhere to type"),
            Qt::Key_T, paintTextIcon,          QColor(TEXT_DEFAULT_COLOUR),
            {}};
}

} // namespace wn
