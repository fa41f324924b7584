#pragma once
// Which colour theme the window wears, and putting it on every widget. The choice lives on this device;
// "system" follows the desktop's light or dark setting for as long as the program runs.
#include "model/catalogues.h"
#include "store/theme_choice.h"

#include <QObject>

namespace wn {

class DevicePrefs;
class SystemAppearance;

// The palette id a choice resolves to; "system" follows the desktop, anything unknown is "light".
QString paletteIdFor(const QString& choice, bool systemDark);

class ThemeController : public QObject {
    Q_OBJECT
  public:
    ThemeController(DevicePrefs& prefs, SystemAppearance& system, QObject* parent = nullptr);

    QString choice() const { return choice_; }
    QString paletteId() const { return paletteId_; }
    // Reads the stored choice and applies it to the whole application.
    void applyStored();
    // Applies a choice at once, without storing it (Settings stores it).
    void apply(const QString& choice);

  signals:
    void applied(const QString& paletteId);

  private:
    DevicePrefs& prefs_;
    SystemAppearance& system_;
    QString choice_ = QStringLiteral("light");
    QString paletteId_ = QStringLiteral("light");
};

} // namespace wn
