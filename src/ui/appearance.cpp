/*
 * Recognises the theme by matching the application's window colour against the palettes'
 * backgrounds, so the theme itself is not stored here; only the reduced-motion flag is. When no
 * background matches, the lightness of the window colour decides between light and dark.
 */
#include "ui/appearance.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace wn {

static bool reduced = false;

std::optional<QString> appliedThemeId() {
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    for (const ThemePalette& p : THEME_PALETTES())
        if (QColor(p.background) == window) return p.id;
    return std::nullopt;
}

QString effectiveTheme() {
    if (const std::optional<QString> id = appliedThemeId())
        return *id == QLatin1String("light") ? QStringLiteral("light") : QStringLiteral("dark");
    const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

const ThemePalette& paletteInForce() {
    return themePalette(appliedThemeId().value_or(effectiveTheme()));
}

void setPixelSizeF(QFont& font, qreal pixels) {
    if (pixels == qRound(pixels)) {
        font.setPixelSize(qRound(pixels));
        return;
    }
    // QFont takes only whole pixel sizes, so a fraction is converted to points: 13.5 pixels at 96
    // dpi are 10.125 points.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
    font.setPointSizeF(pixels * 72 / dpi);
}

bool motionReduced() {
    return reduced;
}
void setMotionReduced(bool value) {
    reduced = value;
}
int motionDuration(int ms) {
    return reduced ? 0 : ms;
}

} // namespace wn
