#pragma once
// What the program knows of each tool: its key, the word and tooltip of its rail button, the single key
// that chooses it, how its icon is drawn and which of the page's layers take the pointer while it is in
// hand. The editor's tool table adds what the tool does on the page: its handler, cursor and settings panel.
// A tool joins the program as one entry here, one row of the table and its handler.
#include <QColor>
#include <QCursor>
#include <QString>
#include <functional>

class QPainter;
class QRectF;
class QWidget;

namespace wn {

class PageHandler;

inline const QString SELECT_TOOL = QStringLiteral("select");
inline const QString TEXT_TOOL = QStringLiteral("text");
inline const QString DRAW_TOOL = QStringLiteral("draw");
inline const QString HIGHLIGHT_TOOL = QStringLiteral("highlight");
inline const QString SHAPE_TOOL = QStringLiteral("shape");
inline const QString STAMP_TOOL = QStringLiteral("stamp");
inline const QString ERASER_TOOL = QStringLiteral("erase");
inline const QString IMAGE_TOOL = QStringLiteral("image");
inline const QString VOICE_TOOL = QStringLiteral("audio");
inline const QString GRADE_TOOL = QStringLiteral("grade");
// The colour a new answer starts with, and the Text tool's stripe until told otherwise.
inline constexpr QRgb TEXT_DEFAULT_COLOUR = 0x000000;

// Draws a tool's icon into `box`: lines in `ink`, the tool's own colour (a stripe or nib) in `own`.
using ToolIcon =
    std::function<void(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own)>;

// Which of the page's layers take the pointer while a tool is in hand; those that do not let it through to
// the tool's handler.
struct PointerRouting {
    bool pageText = false; // a drag selects the printed words, and the selection survives taking this tool
    bool areas = false;    // a click on an answer area places an answer there
    bool objects = false;  // answers, pictures and voice notes take clicks and drags
};

struct ToolEntry {
    QString key;        // "select"
    QString word;       // under the icon: "Select"
    QString tip;        // the tooltip, followed on the button by the shortcut
    Qt::Key shortcut{}; // the letter that, with Alt, chooses the tool
    ToolIcon icon;      // never empty
    QColor colour;      // the tool's own colour in its icon, until the rail is told another
    // A one-shot's action (the tool in hand stays); empty for a tool that stays in hand once chosen.
    std::function<void()> act;
    PointerRouting routing;
    PageHandler* handler = nullptr;  // what a press, drag and release on bare page do
    std::function<QCursor()> cursor; // over the page; empty for the arrow
    QWidget* panel = nullptr;        // the tool's settings; none for a tool without any
    bool separatorBefore = false;    // a line on the rail before it, between kinds of tools
};

ToolEntry selectTool();
ToolEntry textTool();
// The pen's colour, until the rail is told another.
ToolEntry drawTool(const QColor& pen);
// The marker's colour, until the rail is told another.
ToolEntry highlightTool(const QColor& marker);
ToolEntry shapeTool();
ToolEntry stampTool();
ToolEntry eraserTool();
// A one-shot: `act` opens the picture chooser.
ToolEntry imageTool(std::function<void()> act);
// A one-shot: `act` starts a recording, or stops the one running.
ToolEntry voiceTool(std::function<void()> act);
ToolEntry markTool();

} // namespace wn
