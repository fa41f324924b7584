#include "sync/sync_settings.h"

#include "store/document_store.h"

namespace wn {

static const QString SETTINGS_FILE = QStringLiteral("settings.json");

// Runs `write` in one step with finding the local record still as it was at `readAt`; false when a setting
// changed here since, which is then the later edit.
static bool whileUnchanged(DocumentStore& store, qint64 readAt, const std::function<void()>& write) {
    bool wrote = false;
    store.transaction([&] {
        if (store.getSettings().updatedAt.value_or(0) != readAt) return;
        write();
        wrote = true;
    });
    return wrote;
}

QString syncSettings(DocumentStore& store, SyncDrive& drive, qint64 now) {
    for (int attempt = 0; attempt < SYNC_ATTEMPTS; ++attempt) {
        const Settings local = store.getSettings();
        const qint64 localAt = local.updatedAt.value_or(0);
        const std::optional<SyncFile> file = drive.read(SETTINGS_FILE);
        const std::optional<QJsonObject> remote = file ? file->object() : std::nullopt;
        const qint64 remoteAt = remote ? qint64(remote->value(QLatin1String("updatedAt")).toDouble()) : 0;
        if (!remote || localAt > remoteAt) {
            QJsonObject sent = local.toJson();
            sent.insert(QLatin1String("updatedAt"), now);
            // Another device sent its settings meanwhile: compared again.
            if (!drive.replace(SETTINGS_FILE, sent, file)) continue;
            // Both sides now hold the record of that time: the next pass finds nothing to do.
            whileUnchanged(store, localAt, [&] { store.putSettings({{"updatedAt", now}}); });
            return QStringLiteral("sent");
        }
        if (remoteAt > localAt) {
            QJsonObject received = *remote;
            received.remove(QLatin1String("id"));
            received.insert(QLatin1String("updatedAt"),
                            remoteAt); // the time of the edit taken, not of taking it
            // Keep this device's own record of when it last backed up or synced.
            QJsonObject backup = received.value(QLatin1String("backup")).toObject();
            backup.remove(QLatin1String("lastBackupAt"));
            backup.remove(QLatin1String("lastSyncAt"));
            received.insert(QLatin1String("backup"), backup);
            if (whileUnchanged(store, localAt, [&] { store.putSettings(received); }))
                return QStringLiteral("received");
        }
        return QStringLiteral("unchanged");
    }
    return QStringLiteral("unchanged");
}

} // namespace wn
