#pragma once
// The tool rail (`toolRail`, "Tools"): a vertical bar down the left of the workspace with one button per
// tool, its icon above its word, in the order the tools are added. The tooltip is the tool's own followed
// by its key, e.g. "Click anywhere to type (Alt+T)". Buttons of tools that stay in hand look checkable and
// are lit by the owner; a button whose tool owns a settings panel reports itself expanded while that panel is
// open. Clicking a button only reports it: the owner decides what choosing does.
#include "editor/tool_entries.h"

#include <QFrame>
#include <QHash>

class QAbstractButton;
class QVBoxLayout;

namespace wn {

class ToolRail : public QFrame {
    Q_OBJECT
  public:
    explicit ToolRail(QWidget* parent = nullptr);

    // Adds `entry`'s button below the others; `ownsPanel` marks it as one that opens a settings panel.
    void addTool(const ToolEntry& entry, bool ownsPanel);
    // A thin line between groups of tools.
    void addSeparator();
    QAbstractButton* button(const QString& tool) const { return buttons_.value(tool); }

    // Lights `tool`'s button alone (none for an empty key); one-shot tools are never lit.
    void setLit(const QString& tool);
    // Marks `tool`'s button (one that owns a panel) as having its panel open or closed.
    void setExpanded(const QString& tool, bool expanded);
    // The tool's own colour in its icon (the Text tool's stripe).
    void setToolColour(const QString& tool, const QColor& colour);

  signals:
    void toolClicked(const QString& tool);

  private:
    QVBoxLayout* column_;
    QHash<QString, QAbstractButton*> buttons_;
};

} // namespace wn
