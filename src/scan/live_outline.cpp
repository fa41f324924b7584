/*
 * Turns single detections into a steady outline, dropped after repeated misses.
 */
#include "scan/live_outline.h"

namespace wn {

void LiveOutline::feed(const std::optional<Quad>& found, QSize frame) {
    if (!found || !acceptLiveQuad(*found, frame)) {
        if (++misses_ >= MAX_MISSES) shown_.reset();
        return;
    }
    misses_ = 0;
    if (!shown_) {
        shown_ = found;
        return;
    }
    // A corner coordinate shown at 100 and found at 200 moves to 135.
    for (int i = 0; i < 4; ++i)
        shown_->corners[i] += (found->corners[i] - shown_->corners[i]) * SMOOTH;
}

void LiveOutline::clear() {
    shown_.reset();
    misses_ = 0;
}

} // namespace wn
