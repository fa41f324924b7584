#pragma once
// The tool in hand and choosing it. `activeTool` starts as Select and is never a one-shot; `optionsOpen`
// says whether the active tool's settings panel shows. Choosing the tool already in hand shows or hides its
// panel (the panel has no close button of its own); choosing another makes it active and opens its panel if
// it has one. Escape steps back one level: an open panel closes, else a tool other than Select gives way to
// Select. Every choice ends with the display refresh.
#include "editor/tool_entries.h"

#include <QObject>
#include <QVector>
#include <functional>

class QKeyEvent;
class QWidget;

namespace wn {

class ToolPanel;
class ToolRail;

class Tools : public QObject {
    Q_OBJECT
  public:
    // Clicks on `rail`'s buttons choose tools; `panel` holds their settings.
    Tools(ToolRail* rail, ToolPanel* panel, QObject* parent = nullptr);

    // Registers a tool: its rail button and, when it has any, its settings panel in the tool panel.
    void addTool(const ToolEntry& entry);
    // A line on the rail between the tools added before and after.
    void addSeparator();
    // Whether an answer is being typed into now; while one is, single keys type instead of choosing tools.
    void setTyping(std::function<bool()> typing) { typing_ = std::move(typing); }

    // The colour a tool shows as its own on the rail (the pen's nib, the text stripe).
    void setToolColour(const QString& key, const QColor& colour);

    const QString& activeTool() const { return active_; }
    // The entry of tool `key`, or none.
    const ToolEntry* entry(const QString& key) const;
    bool optionsOpen() const { return optionsOpen_; }

    void chooseTool(const QString& key);
    // Opens or closes the active tool's panel (a tool without one keeps it closed).
    void setOptionsOpen(bool open);
    // Steps back one level; false when there was nothing to step back from.
    bool escape();
    // A tool's single key, with no modifier and no answer being typed into: chooses that tool. Returns
    // whether the key was a tool's (a held key repeating chooses nothing more).
    bool handleShortcut(const QKeyEvent* event);
    // Lights the active tool's button, marks the panel owners' buttons expanded exactly when theirs shows,
    // closes an open colour picker and shows exactly the active tool's panel while its options are open.
    void updateToolUi();

  signals:
    // The tool in hand changed: the pointer routing and the cursor follow it.
    void toolChanged(const QString& key);
    // The refresh showed `key`'s settings panel; its owner brings what it shows up to date.
    void optionsShown(const QString& key);

  private:
    ToolRail* rail_;
    ToolPanel* panel_;
    QVector<ToolEntry> entries_;
    std::function<bool()> typing_;
    QString active_ = SELECT_TOOL;
    bool optionsOpen_ = false;
};

} // namespace wn
