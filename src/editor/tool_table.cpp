/*
 * Assembles the editor's tools by taking each tool's entry and attaching what it needs to work: a
 * handler for the page, a cursor and a settings panel. Handlers and panels are linked as they are
 * built, so a panel gets the tool it adjusts, and the stamp and mark handlers read their panel at
 * each click. Pen and highlighter colours are read through small functions rather than stored,
 * which keeps icon and cursor in step with the settings. Building the table also has side effects
 * on the editor: it registers an ink painter and creates the overlay helpers for marks, shapes and
 * stamps.
 */
#include "editor/tool_table.h"

#include "editor/click_place.h"
#include "editor/draw_panel.h"
#include "editor/draw_tool.h"
#include "editor/editor.h"
#include "editor/erase_panel.h"
#include "editor/eraser_tool.h"
#include "editor/grade_marks.h"
#include "editor/highlight_panel.h"
#include "editor/highlight_tool.h"
#include "editor/mark_pick.h"
#include "editor/mark_panel.h"
#include "editor/night.h"
#include "editor/pictures.h"
#include "editor/selection.h"
#include "editor/shape_panel.h"
#include "editor/shape_tool.h"
#include "editor/shape_view.h"
#include "editor/sheet_painter.h"
#include "editor/stage.h"
#include "editor/stamp_panel.h"
#include "editor/stamps.h"
#include "editor/stroke_pick.h"
#include "editor/text_panel.h"
#include "editor/text_selection.h"
#include "editor/text_tool.h"
#include "editor/tool_cursors.h"
#include "editor/tools.h"
#include "editor/voice_recorder.h"
#include "images/image_file.h"
#include "ink/ink_replay.h"
#include "model/document.h"
#include "model/settings.h"
#include "store/document_store.h"

#include <QDir>
#include <QFileDialog>
#include <QScrollArea>

namespace wn {

namespace {

// Keeps a tool's colour in its rail icon and cursor.
template <typename Tool>
void followColour(Editor& editor, const QString& key, Tool* tool, void (Tool::*changed)(),
                  const std::function<QColor()>& colour, const std::function<QCursor(QColor)>& cursor) {
    // The lambda keeps its own copies of the key and both functions, because it runs long after
    // this call has returned. With `editor` as the context object, the connection ends when either
    // the tool or the editor is destroyed.
    QObject::connect(tool, changed, &editor, [&editor, key, colour, cursor] {
        editor.tools().setToolColour(key, colour());
        // Only the tool in hand may touch the overlay's cursor; recolouring another tool must not
        // replace the cursor in use. That tool's entry has a cursor function that reads the new
        // colour when it is next asked.
        if (editor.tools().activeTool() == key) editor.stage()->overlay()->setCursor(cursor(colour()));
    });
}

} // namespace

QVector<ToolEntry> editorTools(Editor& editor) {
    ToolEntry select = selectTool();
    select.handler = new SelectTool(editor, editor.selection().pageText());

    ToolEntry text = textTool();
    text.handler = new TextTool(editor);
    text.cursor = textToolCursor;
    text.panel = editor.textPanel();

    auto* pen = new DrawTool(editor);
    // Reads the pen at each call, so the icon, the cursor and later changes all use the current
    // colour. It holds the raw `pen` pointer and must not outlive it.
    const auto penColour = [pen] { return QColor(pen->pen().colour); };
    ToolEntry draw = drawTool(penColour());
    draw.handler = pen;
    draw.cursor = [penColour] { return penCursor(penColour()); };
    draw.panel = new DrawPanel(*pen, editor.prefs());
    // The entry above only carries the colour the pen has now; this connection carries later
    // changes to the rail.
    followColour(editor, DRAW_TOOL, pen, &DrawTool::penChanged, penColour, penCursor);

    auto* marker = new HighlightTool(editor, editor.selection().pageText());
    const auto markerColour = [marker] { return QColor(marker->settings().colour); };
    ToolEntry highlight = highlightTool(markerColour());
    highlight.handler = marker;
    highlight.cursor = [markerColour] { return markerCursor(markerColour()); };
    highlight.panel = new HighlightPanel(*marker, editor.prefs());
    followColour(editor, HIGHLIGHT_TOOL, marker, &HighlightTool::settingsChanged, markerColour, markerCursor);

    // Takes the draw tool itself, so `pen` has to be created before this point.
    auto* shaper = new ShapeTool(editor, *pen);
    ToolEntry shape = shapeTool();
    shape.handler = shaper;
    shape.cursor = [] { return QCursor(Qt::CrossCursor); };
    shape.panel = new ShapePanel(*shaper, editor.prefs());

    // What pages hold in their own pictures: highlights, then every stroke.
    editor.painter().addInkPainter(
        [](QPainter& painter, const Page& page, const SheetBox& box, double scale, bool night) {
            // Night colours are swapped in while painting; the page is const here and its ink
            // keeps its stored colours.
            paintPageInk(painter, page, box.pageHeight, scale,
                         [night](const QColor& c) { return night ? nightColour(c) : c; });
        });
    // Highlights' click targets and shapes' drawings on the overlay.
    new MarkPick(editor);
    new ShapeViews(editor);

    auto* stampPanel = new StampPanel(editor.prefs());
    ToolEntry stamp = stampTool();
    // The wording and colour are read from the panel at the moment of the click, so a stamp gets
    // what the panel shows then, not what it showed when the tool was chosen.
    stamp.handler = new ClickPlace(editor, [stampPanel](QPointF at) {
        return makeStampObject(at.x(), at.y(), stampPanel->wording(), 10, stampPanel->colour());
    });
    stamp.panel = stampPanel;
    // The comment bank's phrases, as Settings last left them, each time the tool is taken up.
    QObject::connect(&editor.tools(), &Tools::toolChanged, stampPanel, [&editor, stampPanel](const QString& key) {
        // The signal comes for every change of tool. Pressing the stamp button while it is already
        // in hand emits nothing, so the phrases are not read again then.
        if (key != STAMP_TOOL) return;
        try {
            // If reading the settings throws, the fill is never reached and the panel keeps the
            // choices it had.
            stampPanel->fillStampChoices(stampPhrases(editor.store().getSettings()));
        } catch (const std::exception& e) {
            qWarning("[Wispel Notes] the comment bank could not be read: %s", e.what());
        }
    });
    new Stamps(editor);

    auto* rubber = new EraserTool(editor);
    ToolEntry eraser = eraserTool();
    eraser.handler = rubber;
    eraser.cursor = eraserCursor;
    eraser.panel = new ErasePanel(*rubber);

    // Image and voice are given a callback to run, and get no handler, cursor or panel here.
    ToolEntry image = imageTool([&editor] {
        const QString path = QFileDialog::getOpenFileName(editor.canvas()->window(), QStringLiteral("Choose a picture"),
                                                          QDir::homePath(), imageFileFilter());
        // The path is empty when the dialog is cancelled, and then nothing is inserted.
        if (!path.isEmpty()) editor.pictures().insertImage(path);
    });

    ToolEntry voice = voiceTool([&editor] { editor.recorder().toggle(); });

    auto* grades = new GradeMarks(editor);
    auto* markPanel = new MarkPanel(editor, *grades);
    ToolEntry mark = markTool();
    auto* marking = new ClickPlace(
        editor, [markPanel](QPointF at) { return makeGradeObject(at.x(), at.y(), markPanel->kind()); });
    // Links each placement to the panel's total, which would otherwise not be refreshed by a click
    // on the page.
    QObject::connect(marking, &ClickPlace::placed, markPanel, &MarkPanel::refreshTotal);
    mark.handler = marking;
    mark.panel = markPanel;

    return {select, text, draw, highlight, shape, stamp, eraser, image, voice, mark};
}

} // namespace wn
