#pragma once
// The look of every standard widget in a theme: a QPalette and a style sheet built from the theme palette.
#include "model/catalogues.h"

#include <QColor>
#include <QPalette>

namespace wn {

QPalette paletteFor(const ThemePalette& theme);
QString styleSheetFor(const ThemePalette& theme);
// `hex` at opacity `alpha` (0–1).
QColor withAlpha(const QString& hex, double alpha);
// The accent laid over the background at the palette's own opacity.
QColor accentBackground(const ThemePalette& theme);
bool isDarkPalette(const ThemePalette& theme);

} // namespace wn
