#pragma once
// A small picture (168 × 108) of the library in a theme's palette: a sidebar with an accent dot, an accent
// "New" pill and two navigation lines, a heading, a search pill and three document cards. "Match system"
// shows the light picture on its left half and the dark one on its right.
#include <QPixmap>

namespace wn {

inline constexpr int THEME_PICTURE_WIDTH = 168;
inline constexpr int THEME_PICTURE_HEIGHT = 108;

QPixmap themePicture(const QString& themeId, qreal ratio);

} // namespace wn
