#pragma once
// The cursors of the tools that draw their own.
#include <QCursor>

namespace wn {

inline constexpr QPoint TEXT_CURSOR_HOT_SPOT{9, 13};

// The Text tool's cursor: an I-beam with a small orange plus, its hot spot in the beam's middle, drawn for
// the screens' highest pixel ratio; a crosshair where a drawn cursor cannot be made.
QCursor textToolCursor();
inline constexpr QPoint PEN_HOT_SPOT{3, 23}, MARKER_HOT_SPOT{4, 26};

// The Draw tool's cursor: a pen whose nib is the pen's colour, its hot spot the nib's tip, where ink lands.
QCursor penCursor(const QColor& colour);
// The Highlight tool's cursor: a broad marker whose chisel head is the marker's colour, bigger and blunter
// than the pen; its hot spot the chisel corner that lays the mark.
QCursor markerCursor(const QColor& colour);
// The Eraser's cursor: a white block with a dark edge.
QCursor eraserCursor();

} // namespace wn
