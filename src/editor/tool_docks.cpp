/*
 * Maps each dock to its stored key and label through one table, and steps through the docks in
 * enum order.
 */
#include "editor/tool_docks.h"

namespace wn {

struct DockNames {
    Dock dock;
    const char* key;
    const char* label;
};

// Rows must follow the enum's order, because dockKey() and dockLabel() index by the dock's value.
static constexpr DockNames NAMES[DOCK_COUNT] = {
    {Dock::Toolbar, "toolbar", "In the toolbar"},
    {Dock::BottomLeft, "bottom-left", "Bottom left"},
    {Dock::BottomRight, "bottom-right", "Bottom right"},
};

QString dockKey(Dock dock) {
    return QString::fromLatin1(NAMES[int(dock)].key);
}

Dock dockFromKey(const QString& key) {
    for (const DockNames& n : NAMES)
        if (key == QLatin1String(n.key)) return n.dock;
    return Dock::Toolbar;
}

Dock nextDock(Dock dock) {
    // From BottomRight, (2 + 1) % 3 gives 0, the toolbar.
    return Dock((int(dock) + 1) % DOCK_COUNT);
}

QString dockLabel(Dock dock) {
    return QString::fromLatin1(NAMES[int(dock)].label);
}

} // namespace wn
