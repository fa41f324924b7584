/*
 * Makes one ToolEntry per tool, filling in the fixed facts and leaving handler, cursor and panel
 * at their empty defaults. The values in braces are positional and follow the struct's order: key,
 * word, tip, shortcut, icon, colour, action. Routing is set afterwards by name; where a layer is
 * false, the pointer passes through it to the tool's handler.
 */
#include "editor/tool_entries.h"

#include "editor/tool_icons.h"

namespace wn {

ToolEntry selectTool() {
    // The last two empty braces are the colour and the action. An empty action is what marks a
    // tool that stays in hand.
    ToolEntry entry{SELECT_TOOL,
                    QStringLiteral("Select"),
                    QStringLiteral("Read the page, select its text, tap anything to edit it"),
                    Qt::Key_V,
                    paintSelectIcon,
                    {},
                    {}};
    entry.routing = {.pageText = true, .areas = true, .objects = true};
    return entry;
}

ToolEntry textTool() {
    // QColor ignores the alpha part of a plain QRgb, so 0x000000 becomes opaque black, not
    // transparent.
    ToolEntry entry{TEXT_TOOL, QStringLiteral("Text"), QStringLiteral("Click anywhere to type"),
                    Qt::Key_T, paintTextIcon,          QColor(TEXT_DEFAULT_COLOUR),
                    {}};
    // Answers and answer areas keep the pointer, so a click on them does not reach the handler
    // that would put a new answer there; printed words let it through.
    entry.routing = {.pageText = false, .areas = true, .objects = true};
    return entry;
}

ToolEntry drawTool(const QColor& pen) {
    ToolEntry entry{DRAW_TOOL, QStringLiteral("Draw"), QStringLiteral("Freehand pen"),
                    Qt::Key_D, paintDrawIcon,          pen,
                    {}};
    // Ink goes over everything: answers, pictures and answer areas let the pen through.
    entry.routing = {.pageText = false, .areas = false, .objects = false};
    return entry;
}

ToolEntry highlightTool(const QColor& marker) {
    ToolEntry entry{HIGHLIGHT_TOOL, QStringLiteral("Highlight"), QStringLiteral("Mark up printed text"),
                    Qt::Key_H,      paintHighlightIcon,          marker,
                    {}};
    // The page's words take the drag; everything placed on the page lets it through.
    entry.routing = {.pageText = true, .areas = false, .objects = false};
    return entry;
}

ToolEntry shapeTool() {
    ToolEntry entry{SHAPE_TOOL, QStringLiteral("Shapes"), QStringLiteral("Draw a line, arrow, box or circle"),
                    Qt::Key_S,  paintShapeIcon,           {},
                    {}};
    // The same as the defaults, spelled out: a shape can be started on top of anything, with the
    // press going to the handler.
    entry.routing = {.pageText = false, .areas = false, .objects = false};
    return entry;
}

ToolEntry stampTool() {
    // The empty braces after the tooltip are the shortcut: they give key value 0, so this tool has
    // no letter.
    ToolEntry entry{STAMP_TOOL,     QStringLiteral("Stamp"), QStringLiteral("Stamp a comment — teacher tools"), {},
                    paintStampIcon, {},                      {}};
    // One click drops a stamp, even on an answer.
    entry.routing = {.pageText = false, .areas = false, .objects = false};
    return entry;
}

ToolEntry eraserTool() {
    ToolEntry entry{
        ERASER_TOOL, QStringLiteral("Eraser"), QStringLiteral("Remove an object, or rub out part of a stroke"),
        Qt::Key_E,   paintEraserIcon,          {},
        {}};
    // The eraser finds what it touches itself: nothing on the page takes the pointer from it.
    entry.routing = {.pageText = false, .areas = false, .objects = false};
    return entry;
}

ToolEntry imageTool(std::function<void()> act) {
    // `act` is moved into the entry, and being set makes this a one-shot. Routing stays at its
    // defaults, since the tool in hand does not change.
    ToolEntry entry{IMAGE_TOOL,       QStringLiteral("Image"), QStringLiteral("Insert a picture on this page"), {},
                    paintImageIcon,   {},                      std::move(act)};
    entry.separatorBefore = true;
    return entry;
}

ToolEntry voiceTool(std::function<void()> act) {
    // Needs no separator, so the entry is returned directly; the fields after the action take
    // their defaults.
    return ToolEntry{VOICE_TOOL,     QStringLiteral("Voice"), QStringLiteral("Record a voice note and attach it to this page"),
                     {},             paintVoiceIcon,          {},
                     std::move(act)};
}

ToolEntry markTool() {
    // The key is "grade" although the button says "Mark", so look the tool up by GRADE_TOOL and
    // not by its word.
    ToolEntry entry{GRADE_TOOL,    QStringLiteral("Mark"), QStringLiteral("Mark this work — tick, half mark or cross"),
                    Qt::Key_M,     paintMarkIcon,          {},
                    {}};
    // One click drops a mark, even on an answer.
    entry.routing = {.pageText = false, .areas = false, .objects = false};
    return entry;
}

} // namespace wn
