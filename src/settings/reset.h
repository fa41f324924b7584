#pragma once
// "Reset preferences": every device preference of the program removed and the settings record put back to
// its defaults. Failures to remove a key or to write are ignored.
namespace wn {

class DevicePrefs;
class DocumentStore;

void resetPreferences(DevicePrefs& prefs, DocumentStore& store);

} // namespace wn
