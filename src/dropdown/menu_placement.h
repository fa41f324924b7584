#pragma once
// Which side of its button a drop-down list opens on, and how far from it.
namespace wn {

inline constexpr int MENU_GAP = 5;          // between the button and the list
inline constexpr int MENU_MAX_HEIGHT = 280; // taller lists scroll
inline constexpr int MENU_PADDING = 5;

// Upward when the room below the button is less than min(full height + 12, 280) and the room above is more.
bool opensUpward(int spaceBelow, int spaceAbove, int fullHeight);

} // namespace wn
