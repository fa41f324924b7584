#pragma once
// What the program knows of each tool: its key, the word and tooltip of its rail button, the single key
// that chooses it and how its icon is drawn. A tool joins the program as one entry here plus its handler.
#include <QColor>
#include <QString>
#include <functional>

class QPainter;
class QRectF;

namespace wn {

inline const QString SELECT_TOOL = QStringLiteral("select");
inline const QString TEXT_TOOL = QStringLiteral("text");
// The colour a new answer starts with, and the Text tool's stripe until told otherwise.
inline constexpr QRgb TEXT_DEFAULT_COLOUR = 0x000000;

// Draws a tool's icon into `box`: lines in `ink`, the tool's own colour (a stripe or nib) in `own`.
using ToolIcon =
    std::function<void(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own)>;

struct ToolEntry {
    QString key;        // "select"
    QString word;       // under the icon: "Select"
    QString tip;        // the tooltip, followed on the button by the shortcut
    Qt::Key shortcut{}; // the letter that, with Alt, chooses the tool
    ToolIcon icon;      // never empty
    QColor colour;      // the tool's own colour in its icon, until the rail is told another
    // A one-shot's action (the tool in hand stays); empty for a tool that stays in hand once chosen.
    std::function<void()> act;
};

ToolEntry selectTool();
ToolEntry textTool();

} // namespace wn
