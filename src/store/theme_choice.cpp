/*
 * Picks this device's theme from its stored preferences, checking each value against the known
 * names so that an unrecognised one falls through to the next choice.
 */
#include "store/theme_choice.h"

#include "model/catalogues.h"
#include "store/device_prefs.h"

namespace wn {

bool isThemePaletteId(const QString& id) {
    for (const ThemePalette& p : THEME_PALETTES())
        if (p.id == id) return true;
    return false;
}

QString storedThemeChoice(const DevicePrefs& prefs) {
    if (!prefs.readable()) return QStringLiteral("light");
    const QString theme = prefs.value(prefs::THEME).value_or(QString());
    if (theme == QLatin1String("system") || isThemePaletteId(theme)) return theme;
    // Reached when the theme is missing or names a palette that THEME_PALETTES does not list.
    const QString mode = prefs.value(prefs::THEME_MODE).value_or(QString());
    if (mode == QLatin1String("light") || mode == QLatin1String("dark")) return mode;
    return QStringLiteral("system");
}

} // namespace wn
