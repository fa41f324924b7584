#pragma once
// The theme chosen on this device, as its preferences record it.
#include <QString>

namespace wn {

class DevicePrefs;

bool isThemePaletteId(const QString& id);
// `wn-theme` when it is "system" or a palette id; else the light-or-dark preference when it is "light" or
// "dark"; else "system". A store that cannot be read gives "light".
QString storedThemeChoice(const DevicePrefs& prefs);

} // namespace wn
