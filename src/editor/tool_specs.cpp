/*
 * Describes the Select and Text tools as fixed data: key, label, hint, shortcut letter and icon
 * painter, plus a default colour for Text, which Select leaves empty.
 */
#include "editor/tool_specs.h"

#include "editor/tool_icons.h"

namespace wn {

ToolSpec selectTool() {
    return {SELECT_TOOL,
            QStringLiteral("Select"),
            QStringLiteral("Read the page, select its text, tap anything to edit it"),
            Qt::Key_V,
            paintSelectIcon,
            {},
            {}};
}

ToolSpec textTool() {
    return {TEXT_TOOL, QStringLiteral("Text"), QStringLiteral("Click anywhere to type"),
            Qt::Key_T, paintTextIcon,          QColor(TEXT_DEFAULT_COLOUR),
            {}};
}

} // namespace wn
