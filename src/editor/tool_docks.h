#pragma once
// The places the tool panel can sit, in the order a click on its grip cycles through them, with the names
// they are stored under and the words their landing zones show.
#include <QString>

namespace wn {

enum class Dock { Toolbar, BottomLeft, BottomRight };
inline constexpr int DOCK_COUNT = 3;
// How far a floating panel keeps from the page area's bottom edge and from its side.
inline constexpr int DOCK_MARGIN = 16;

// "toolbar", "bottom-left", "bottom-right".
QString dockKey(Dock dock);
// The dock stored as `key`; anything unrecognised is the toolbar.
Dock dockFromKey(const QString& key);
// The dock after `dock`; after the last comes the first.
Dock nextDock(Dock dock);
// The landing zone's words: "In the toolbar", "Bottom left", "Bottom right".
QString dockLabel(Dock dock);

} // namespace wn
