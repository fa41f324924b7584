/*
 * Keeps a short, duplicate-free list of colours: recording reads the stored list, moves the new
 * code to the front and writes the whole list back.
 */
#include "colourpick/recent_colours.h"

#include "colourpick/colour_code.h"
#include "store/device_prefs.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace wn {

QStringList withRecentColour(QStringList list, const QString& code) {
    // Matching is by exact text, so `code` must already be in the form the stored codes have.
    list.removeAll(code);
    list.prepend(code);
    while (list.size() > RECENT_CAP)
        list.removeLast();
    return list;
}

QStringList readRecentColours() {
    const std::optional<QString> value = DevicePrefs().value(RECENT_COLOURS_KEY);
    if (!value) return {};
    // Text that is not a JSON array yields an empty array here, and so an empty list.
    const QJsonArray stored = QJsonDocument::fromJson(value->toUtf8()).array();
    QStringList list;
    for (const QJsonValue& v : stored) {
        const std::optional<QString> code = normaliseHex(v.toString());
        if (code && !list.contains(*code) && list.size() < RECENT_CAP) list.append(*code);
    }
    return list;
}

QStringList recordRecentColour(const QString& code) {
    const QStringList list = withRecentColour(readRecentColours(), code);
    DevicePrefs().setValue(
        RECENT_COLOURS_KEY,
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact)));
    return list;
}

} // namespace wn
