/*
 * Keeps track of the tool in hand and of whether its settings panel is open, and mirrors both on
 * the rail and the tool panel. Rail clicks, shortcuts and Escape all come through `chooseTool` or
 * `setOptionsOpen`, which change the state and then call `updateToolUi` to redraw it.
 */
#include "editor/tools.h"

#include "colourpick/colour_picker.h"
#include "editor/tool_panel.h"
#include "editor/tool_rail.h"

#include <QKeyEvent>

namespace wn {

Tools::Tools(ToolRail* rail, ToolPanel* panel, QObject* parent)
    : QObject(parent), rail_(rail), panel_(panel) {
    connect(rail_, &ToolRail::toolClicked, this, &Tools::chooseTool);
}

void Tools::addTool(const ToolEntry& entry) {
    entries_.append(entry);
    // The panel must know the settings before the refresh below asks `hasSettings` about them.
    if (entry.panel) panel_->addSettings(entry.key, entry.panel);
    rail_->addTool(entry, entry.panel != nullptr);
    updateToolUi();
}

void Tools::setToolColour(const QString& key, const QColor& colour) {
    rail_->setToolColour(key, colour);
}

void Tools::addSeparator() {
    rail_->addSeparator();
}

// The pointer leads into `entries_`, so adding another tool may leave it dangling; use it at once
// and do not keep it.
const ToolEntry* Tools::entry(const QString& key) const {
    for (const ToolEntry& s : entries_)
        if (s.key == key) return &s;
    return nullptr;
}

void Tools::chooseTool(const QString& key) {
    const ToolEntry* chosen = entry(key);
    if (!chosen) return;
    if (chosen->act) {
        // Copied first: the action may register or remove tools.
        const std::function<void()> act = chosen->act;
        act();
    } else if (key == active_) {
        if (panel_->hasSettings(key)) optionsOpen_ = !optionsOpen_;
    } else {
        // State and display are settled before `toolChanged` goes out, so its listeners see the
        // new tool. The early return avoids a second refresh.
        active_ = key;
        optionsOpen_ = panel_->hasSettings(key);
        updateToolUi();
        emit toolChanged(key);
        return;
    }
    updateToolUi();
}

void Tools::setOptionsOpen(bool open) {
    optionsOpen_ = open && panel_->hasSettings(active_);
    updateToolUi();
}

bool Tools::escape() {
    if (optionsOpen_) {
        setOptionsOpen(false);
        return true;
    }
    if (active_ == SELECT_TOOL) return false;
    chooseTool(SELECT_TOOL);
    return true;
}

// Keypad is masked out of the modifiers, so Alt+V picks Select, while V alone or Alt+Shift+V
// returns false.
bool Tools::handleShortcut(const QKeyEvent* event) {
    // Alt with the tool's letter: a form typing never produces, so no tool key ever swallows a typed letter.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
    if (typing_ && typing_()) return false;
    for (const ToolEntry& s : entries_) {
        if (event->key() != s.shortcut) continue;
        // A repeat is consumed without choosing; otherwise holding the key would flick the panel
        // open and shut.
        if (!event->isAutoRepeat()) chooseTool(s.key);
        return true;
    }
    return false;
}

void Tools::updateToolUi() {
    rail_->setLit(active_);
    for (const ToolEntry& s : entries_)
        if (panel_->hasSettings(s.key)) rail_->setExpanded(s.key, s.key == active_ && optionsOpen_);
    closeColourPicker();
    const QString shown = optionsOpen_ ? active_ : QString();
    panel_->showSettings(shown);
    if (!shown.isEmpty()) emit optionsShown(shown);
}

} // namespace wn
