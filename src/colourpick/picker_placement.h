#pragma once
// Where the colour picker goes in its window: beside the swatch that opened it, always wholly inside.
#include <QRect>
#include <optional>

namespace wn {

inline constexpr int PICKER_MARGIN = 8; // kept clear at every window edge
inline constexpr int PICKER_GAP = 10;   // between the anchor and the panel

// The panel's top-left in window coordinates: above the anchor when that leaves at least the margin above,
// else below it but no lower than the window's bottom less the panel and the margin; centred on the anchor
// and held within the side margins; never nearer the top than the margin. Without an anchor: centred.
QPoint placePicker(const QSize& window, const std::optional<QRect>& anchor, const QSize& panel);

} // namespace wn
