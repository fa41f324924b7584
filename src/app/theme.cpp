#include "app/theme.h"

#include "app/system_appearance.h"
#include "store/device_prefs.h"
#include "ui/stylesheet.h"

#include <QApplication>

namespace wn {

static bool isPaletteId(const QString& id) {
    for (const ThemePalette& p : THEME_PALETTES())
        if (p.id == id) return true;
    return false;
}

QString storedThemeChoice(const DevicePrefs& prefs) {
    if (!prefs.readable()) return QStringLiteral("light");
    const QString theme = prefs.value(prefs::THEME).value_or(QString());
    if (theme == QLatin1String("system") || isPaletteId(theme)) return theme;
    const QString mode = prefs.value(prefs::THEME_MODE).value_or(QString());
    if (mode == QLatin1String("light") || mode == QLatin1String("dark")) return mode;
    return QStringLiteral("system");
}

QString paletteIdFor(const QString& choice, bool systemDark) {
    if (choice == QLatin1String("system"))
        return systemDark ? QStringLiteral("dark") : QStringLiteral("light");
    return isPaletteId(choice) ? choice : QStringLiteral("light");
}

ThemeController::ThemeController(DevicePrefs& prefs, SystemAppearance& system, QObject* parent)
    : QObject(parent), prefs_(prefs), system_(system) {
    connect(&system_, &SystemAppearance::colourSchemeChanged, this, [this] {
        if (choice_ == QLatin1String("system")) apply(choice_);
    });
}

void ThemeController::applyStored() {
    apply(storedThemeChoice(prefs_));
}

void ThemeController::apply(const QString& choice) {
    choice_ = choice;
    paletteId_ = paletteIdFor(choice, system_.prefersDark());
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const ThemePalette& palette = themePalette(paletteId_);
        app->setPalette(paletteFor(palette));
        app->setStyleSheet(styleSheetFor(palette));
    }
    emit applied(paletteId_);
}

} // namespace wn
