/*
 * Resolves a theme choice to a palette id and puts that palette and its style sheet on the
 * application. The stored choice, a directly given one and a change of the desktop's scheme all go
 * through apply().
 */
#include "app/theme.h"

#include "app/system_appearance.h"
#include "store/theme_choice.h"
#include "ui/stylesheet.h"

#include <QApplication>

namespace wn {

QString paletteIdFor(const QString& choice, bool systemDark) {
    if (choice == QLatin1String("system"))
        return systemDark ? QStringLiteral("dark") : QStringLiteral("light");
    return isThemePaletteId(choice) ? choice : QStringLiteral("light");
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
    // Keeps "system" itself rather than the palette it resolves to, because the constructor's
    // handler tests for it to decide whether to follow the desktop.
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
