/*
 * Compares the ids in the changelog with the list stored on this device and returns the entries
 * whose ids are not in it. The stored list is read before the current ids replace it, since the
 * comparison needs the earlier one.
 */
#include "app/whats_new.h"

#include "dialogs/whats_new.h"
#include "store/device_prefs.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace wn {

static QString entryId(const QJsonObject& entry) {
    const QJsonValue id = entry.value(QStringLiteral("id"));
    if (id.isString()) return id.toString();
    // Numeric ids become text so they compare with string ids: 12 gives "12". Seventeen
    // significant digits keep different doubles apart.
    if (id.isDouble()) return QString::number(id.toDouble(), 'g', 17);
    return {};
}

QList<QJsonObject> checkWhatsNew(const QString& path, DevicePrefs& prefs) {
    QFile file(path);
    if (!prefs.readable() || !file.open(QIODevice::ReadOnly)) return {};
    const QList<QJsonObject> entries = notesEntries(file.readAll());
    if (entries.isEmpty()) return {};

    QJsonArray current;
    for (const QJsonObject& e : entries)
        if (const QString id = entryId(e); !id.isEmpty()) current.append(id);
    const std::optional<QString> stored = prefs.value(prefs::WHATSNEW_SEEN);
    const QJsonDocument seenDoc = stored ? QJsonDocument::fromJson(stored->toUtf8()) : QJsonDocument();
    // Recorded before the entries are returned, so they count as seen whether or not a dialog
    // follows.
    prefs.setValue(prefs::WHATSNEW_SEEN,
                   QString::fromUtf8(QJsonDocument(current).toJson(QJsonDocument::Compact)));
    // Never recorded, or recorded in a form that cannot be read: adopt the history rather than replay all of
    // it.
    if (!seenDoc.isArray()) return {};

    QSet<QString> seen;
    for (const QJsonValue& v : seenDoc.array())
        seen.insert(v.isString() ? v.toString() : QString::number(v.toDouble(), 'g', 17));
    QList<QJsonObject> unseen;
    // An entry without a usable id is left out, as it could not be remembered as seen.
    for (const QJsonObject& e : entries)
        if (const QString id = entryId(e); !id.isEmpty() && !seen.contains(id)) unseen.append(e);
    return unseen;
}

} // namespace wn
