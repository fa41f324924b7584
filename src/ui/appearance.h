#pragma once
// What the themed controls need to know about the window around them: the theme palette in force and
// whether the desktop asked for reduced motion. The shell applies a theme by giving the application the
// theme's colours (window colour = the theme's background), so the theme is recognised from that palette.
#include "model/catalogues.h"

#include <QFont>
#include <optional>

namespace wn {

// The theme applied to the application, or nothing while none is.
std::optional<QString> appliedThemeId();
// The applied theme's palette; without one, the light or dark palette that effectiveTheme() names.
const ThemePalette& paletteInForce();
// "light" or "dark", the member of each subject colour pair to draw with: "light" for the light theme, "dark"
// for the three dark ones; with no theme applied, the desktop's own palette decides.
QString effectiveTheme();

// Sets a font's size in pixels, fractions included (at the screen's resolution).
void setPixelSizeF(QFont& font, qreal pixels);

// Reduced motion as the shell last reported it from the desktop; motion is on until told otherwise.
bool motionReduced();
void setMotionReduced(bool reduced);
// `ms`, or 0 under reduced motion.
int motionDuration(int ms);

} // namespace wn
