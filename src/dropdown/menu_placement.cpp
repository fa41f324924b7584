/*
 * Compares the room on both sides with the height a list needs.
 */
#include "dropdown/menu_placement.h"

#include <algorithm>

namespace wn {

bool opensUpward(int spaceBelow, int spaceAbove, int fullHeight) {
    // A full height of 400 needs 280, so 200 below and 300 above opens upward.
    const int needed = std::min(fullHeight + 12, MENU_MAX_HEIGHT);
    return spaceBelow < needed && spaceAbove > needed;
}

} // namespace wn
