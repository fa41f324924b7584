/*
 * Removes the listed device preferences, then resets the stored settings and clears the font
 * cache.
 */
#include "settings/reset.h"

#include "model/ids.h"
#include "settings/font_cache.h"
#include "store/device_prefs.h"
#include "store/document_store.h"

namespace wn {

void resetPreferences(DevicePrefs& prefs, DocumentStore& store) {
    // Keys are removed by name, so a new preference is reset only once it is added here.
    for (const QString& key : {prefs::THEME, prefs::NIGHT, prefs::PAGE_RAIL, prefs::TOOL_DOCK, prefs::RECENT_COLOURS,
                               prefs::CUSTOM_PEN, prefs::CUSTOM_MARK, prefs::CUSTOM_TEXT, prefs::CUSTOM_SHAPE,
                               prefs::WELCOMED, prefs::WHATSNEW_SEEN, prefs::TUTORIAL_SEEN})
        prefs.remove(key);
    try {
        store.resetSettings(nowMs());
        // Comes after the reset: if that throws, the font files stay for the record that still
        // lists them.
        sweepFontCache(store.fontDir(), {}); // no font is listed any more
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the settings were not reset: %s", e.what());
    }
}

} // namespace wn
