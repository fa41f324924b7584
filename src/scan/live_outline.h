#pragma once
// The outline shown over the live camera picture: an accepted detection appears at once, or moves the shown
// outline 35 % of the way toward it corner by corner, so it does not jump about; four failed detections in a
// row clear it rather than leave a stale guess.
#include "scan/quad.h"

namespace wn {

inline constexpr int DETECT_INTERVAL_MS = 150;
inline constexpr double SMOOTH = 0.35;
inline constexpr int MAX_MISSES = 4;

class LiveOutline {
  public:
    // One detection on a frame of `frame` size: nothing found counts as a miss, as does a quad the live check
    // refuses.
    void feed(const std::optional<Quad>& found, QSize frame);
    const std::optional<Quad>& shown() const { return shown_; }
    void clear();

  private:
    std::optional<Quad> shown_;
    int misses_ = 0;
};

} // namespace wn
