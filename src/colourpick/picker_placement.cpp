/*
 * Computes the panel's top-left corner from sizes alone: centre it, move it to the anchor if there
 * is one, then clamp.
 */
#include "colourpick/picker_placement.h"

#include <algorithm>

namespace wn {

QPoint placePicker(const QSize& window, const std::optional<QRect>& anchor, const QSize& panel) {
    int x = (window.width() - panel.width()) / 2;
    int y = (window.height() - panel.height()) / 2;
    if (anchor) {
        x = anchor->left() + (anchor->width() - panel.width()) / 2;
        y = anchor->top() - PICKER_GAP - panel.height();
        if (y < PICKER_MARGIN)
            y = std::min(anchor->top() + anchor->height() + PICKER_GAP,
                         window.height() - panel.height() - PICKER_MARGIN);
    }
    // The left margin is applied last, so it wins when the panel is too wide for both margins.
    x = std::max(PICKER_MARGIN, std::min(x, window.width() - panel.width() - PICKER_MARGIN));
    y = std::max(PICKER_MARGIN, y);
    return {x, y};
}

} // namespace wn
