#pragma once
// The small line pictures beside menu items, drawn rather than taken from a font, so they show on every
// machine whatever its fonts.
#include <QColor>
#include <QIcon>

namespace wn {

enum class MenuIcon { Plus, Camera, Up, Down, Rotate, Bin };

QIcon menuIcon(MenuIcon kind, const QColor& colour);

} // namespace wn
