// The settings record, custom fonts and storage health.
#include "model/catalogues.h"
#include "model/ids.h"
#include "store/store_internal.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStorageInfo>

namespace wn {

using namespace store;

namespace store {

// The table holds one record under the fixed id 'app', and this replaces it whole. A partial
// change must be merged into the stored record first, as putSettings does.
void writeSettingsRow(SQLite::Database& db, const QJsonObject& settings) {
    SQLite::Statement q(db, "INSERT OR REPLACE INTO settings (id, json) VALUES ('app', ?)");
    q.bind(1, utf8(compact(settings)));
    q.exec();
}

} // namespace store

// The stored record laid over the defaults, keeping keys a newer version wrote.
static QJsonObject storedSettings(SQLite::Database& db) {
    SQLite::Statement q(db, "SELECT json FROM settings WHERE id = 'app'");
    // Before anything has been saved there is no row, and the empty object leaves the defaults to
    // stand.
    const QJsonObject stored = q.executeStep() ? parseColumn(q.getColumn(0)) : QJsonObject();
    return mergeSettings(defaultSettings().toJson(), stored);
}

Settings DocumentStore::getSettings() {
    return guarded(*d, [](SQLite::Database& db) { return Settings::fromJson(storedSettings(db)); });
}

// The read, merge and write happen under one hold of the store's lock, so two threads patching
// different keys through this store do not overwrite each other.
Settings DocumentStore::putSettings(const QJsonObject& patch) {
    return guarded(*d, [&](SQLite::Database& db) {
        QJsonObject record = mergeSettings(storedSettings(db), patch);
        // Set after the merge, so a patch carrying its own "id" cannot change it.
        record.insert("id", "app");
        writeSettingsRow(db, record);
        return Settings::fromJson(record);
    });
}

// Writes the defaults without merging, so keys that storedSettings would have kept are gone
// afterwards. The caller supplies the time stamp.
Settings DocumentStore::resetSettings(qint64 updatedAt) {
    return guarded(*d, [&](SQLite::Database& db) {
        Settings fresh = defaultSettings();
        fresh.updatedAt = updatedAt;
        writeSettingsRow(db, fresh.toJson());
        return fresh;
    });
}

// Carries the complete font list, because adding and removing a font both rewrite it as one value.
static QJsonObject fontsPatch(const QVector<CustomFont>& fonts) {
    QJsonArray list;
    for (const CustomFont& f : fonts) list.append(f.toJson());
    return {{"customFonts", list}};
}

Settings DocumentStore::addCustomFont(const CustomFont& font) {
    return guarded(*d, [&](SQLite::Database&) {
        QVector<CustomFont> fonts = getSettings().customFonts;
        // A font of the same family is replaced, not doubled, and the new copy moves to the end of
        // the list.
        fonts.removeIf([&](const CustomFont& f) { return f.cssFamily == font.cssFamily; });
        CustomFont added = font;
        if (added.id.isEmpty()) added.id = newId();
        // The id names the font's cached files: letters, digits, "-" and "_" only, so it stays a file name.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
        // Thrown before putSettings is reached, so the stored list stays as it was.
        if (!plain.match(added.id).hasMatch()) throw StoreError("That font's record is damaged.");
        added.addedAt = nowMs();
        // Added at the end, so trimming from the front drops the fonts that were added longest
        // ago.
        fonts.append(added);
        while (fonts.size() > MAX_CUSTOM_FONTS) fonts.removeFirst();
        return putSettings(fontsPatch(fonts));
    });
}

// An unknown id leaves the list unchanged, though the record is still written.
Settings DocumentStore::removeCustomFont(const QString& id) {
    return guarded(*d, [&](SQLite::Database&) {
        QVector<CustomFont> fonts = getSettings().customFonts;
        fonts.removeIf([&](const CustomFont& f) { return f.id == id; });
        return putSettings(fontsPatch(fonts));
    });
}

bool DocumentStore::requestPersistence() {
    try {
        // The empty operation is enough of a test, since guarded() opens the database before
        // running it and a failure to open arrives as an exception.
        guarded(*d, [](SQLite::Database&) { return 0; });
        return true; // a file on the local disk is never evicted
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<StorageEstimate> DocumentStore::storageEstimate() {
    const QStorageInfo disk(d->dataDir);
    if (!disk.isValid()) return std::nullopt;
    StorageEstimate e;
    // The write-ahead log and its shared-memory file count as usage too. QFileInfo gives size 0
    // for a file that does not exist.
    for (const char* suffix : {"", "-wal", "-shm"}) e.usage += QFileInfo(d->path + QLatin1String(suffix)).size();
    // The store's own files are added back to the free space: 100 MB free with 5 MB used gives a
    // quota of 105 MB.
    e.quota = disk.bytesAvailable() + e.usage;
    return e;
}

} // namespace wn
