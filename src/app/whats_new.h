#pragma once
// "What's new": which changelog entries this device has not been shown yet. The changelog is a JSON list of
// entries, each with an `id`, an optional `product` and the fields the dialog shows (`title`, `icon`).
#include <QJsonObject>
#include <QList>
#include <QString>

namespace wn {

class DevicePrefs;

// Reads the changelog at `path`, records its ids as seen and returns the entries not seen before. A device
// that never recorded any (a new install) adopts the whole history and is shown nothing. No changelog, a
// malformed one or an unreadable preference store end the check silently with nothing shown.
QList<QJsonObject> checkWhatsNew(const QString& path, DevicePrefs& prefs);

} // namespace wn
