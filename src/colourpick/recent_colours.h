#pragma once
// The colours chosen lately on this device, newest first, kept in the device preference store under
// `wn-recent-colours` as a JSON list of codes. A store that cannot be read or written is simply forgotten.
#include "store/device_prefs.h"

#include <QStringList>

namespace wn {

inline constexpr int RECENT_CAP = 8;
inline const QString& RECENT_COLOURS_KEY = prefs::RECENT_COLOURS;

// `list` with `code` first, its older copy removed, cut to RECENT_CAP.
QStringList withRecentColour(QStringList list, const QString& code);
// The stored list: entries that are not colour codes dropped, duplicates removed, at most RECENT_CAP.
QStringList readRecentColours();
// Records `code` (normalised) as the newest recent colour and returns the list as it now stands.
QStringList recordRecentColour(const QString& code);

} // namespace wn
