#pragma once
// The cursors of the tools that draw their own.
#include <QCursor>

namespace wn {

inline constexpr QPoint TEXT_CURSOR_HOT_SPOT{9, 13};

// The Text tool's cursor: an I-beam with a small orange plus, its hot spot in the beam's middle, drawn for
// the screens' highest pixel ratio; a crosshair where a drawn cursor cannot be made.
QCursor textToolCursor();
// The Draw tool's cursor: a round dot of the pen's colour ringed in white and dark, its hot spot in the
// middle, where the ink will start.
QCursor penCursor(const QColor& colour);

} // namespace wn
