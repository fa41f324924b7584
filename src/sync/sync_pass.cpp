#include "sync/sync_pass.h"

#include "store/document_store.h"
#include "model/catalogues.h"
#include "sync/fingerprint.h"

#include <QJsonDocument>

namespace wn {

static const QString SETTINGS_FILE = QStringLiteral("settings.json");
static const QString INDEX_FILE = QStringLiteral("manifest.json");
static QString docFile(const QString& id) { return QStringLiteral("doc-%1.json").arg(id); }

static QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// A file's JSON object; nothing when it is missing or is not one.
static std::optional<QJsonObject> readObject(SyncDrive& drive, const QString& name) {
    const std::optional<QByteArray> bytes = drive.read(name);
    if (!bytes) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

QJsonObject outgoingRecord(const Document& doc) {
    QJsonObject o = doc.toJson();
    for (const char* key : {"handle", "buffer", "pristine"}) o.remove(QLatin1String(key));
    if (o.contains(QLatin1String("source"))) {
        QJsonObject source = o.value(QLatin1String("source")).toObject();
        if (source.contains(QLatin1String("handle"))) source.insert(QLatin1String("handle"), QJsonObject());
        o.insert(QLatin1String("source"), source);
    }
    return o;
}

static QString syncSettings(DocumentStore& store, SyncDrive& drive, qint64 now) {
    const Settings local = store.getSettings();
    const std::optional<QJsonObject> remote = readObject(drive, SETTINGS_FILE);
    const qint64 localAt = local.updatedAt.value_or(0);
    const qint64 remoteAt = remote ? qint64(remote->value(QLatin1String("updatedAt")).toDouble()) : 0;
    if (!remote || localAt > remoteAt) {
        QJsonObject sent = local.toJson();
        sent.insert(QLatin1String("updatedAt"), now);
        drive.write(SETTINGS_FILE, compact(sent));
        // Both sides now hold the record of that time: the next pass finds nothing to do.
        store.putSettings({{"updatedAt", now}});
        return QStringLiteral("sent");
    }
    if (remoteAt > localAt) {
        QJsonObject received = *remote;
        received.remove(QLatin1String("id"));
        received.insert(QLatin1String("updatedAt"), remoteAt); // the time of the edit taken, not of taking it
        // Keep this device's own record of when it last backed up or synced.
        QJsonObject backup = received.value(QLatin1String("backup")).toObject();
        backup.remove(QLatin1String("lastBackupAt"));
        backup.remove(QLatin1String("lastSyncAt"));
        received.insert(QLatin1String("backup"), backup);
        store.putSettings(received);
        return QStringLiteral("received");
    }
    return QStringLiteral("unchanged");
}

static QString shownTitle(const Document& d) { return d.title.isEmpty() ? stripExtension(d.name) : d.title; }

SyncResult runSyncPass(DocumentStore& store, SyncDrive& drive, bool includeDocuments,
                       const std::function<void(const QString&)>& progress, const std::function<qint64()>& now) {
    SyncResult result;
    drive.folder();
    progress(QStringLiteral("Settings…"));
    result.settings = syncSettings(store, drive, now());
    if (!includeDocuments) return result;

    progress(QStringLiteral("Checking what changed…"));
    QJsonObject entries = readObject(drive, INDEX_FILE).value_or(QJsonObject()).value(QLatin1String("docs")).toObject();
    QSet<QString> live;
    const QVector<DocSummary> summaries = store.listSummaries();
    for (const DocSummary& s : summaries)
        live.insert(s.id);

    // Nothing comes in, in the clear, under a subject locked on this device.
    QSet<QString> lockedSubjects;
    for (const Category& c : store.listCategories())
        if (c.lock) lockedSubjects.insert(c.name);
    // Agreed fingerprints are recorded only once the index that holds them is written.
    QMap<QString, QString> agreed;
    for (const DocSummary& s : summaries) {
        if (!s.sync || s.locked) continue;
        std::optional<Document> doc = store.getDoc(s.id);
        if (!doc || doc->deletedAt || doc->locked) continue;
        const QString print = fingerprint(*doc);
        const QJsonObject entry = entries.value(doc->id).toObject();
        const QString sentPrint = entry.value(QLatin1String("fingerprint")).toString();
        if (!entry.isEmpty() && sentPrint == print) {
            if (doc->syncedFingerprint != print) agreed.insert(doc->id, print);
            continue;
        }
        const QString synced = doc->syncedFingerprint.value_or(QString());
        const bool theirsChanged = !entry.isEmpty() && sentPrint != synced;
        const bool oursChanged = print != synced;
        if (theirsChanged && !oursChanged) {
            // Only the other device changed it: take its version in place of this unchanged one.
            progress(QStringLiteral("Fetching a document from your other device…"));
            if (const std::optional<QJsonObject> theirs = readObject(drive, docFile(doc->id))) {
                Document taken = Document::fromJson(*theirs);
                if (taken.id == doc->id && !lockedSubjects.contains(taken.category)) {
                    taken.sync = true;
                    taken.syncedFingerprint = sentPrint;
                    store.putDoc(taken);
                    ++result.pulled;
                    continue;
                }
            }
        }
        // Both changed since they last agreed (or never agreed on a shared id): keep theirs beside this one.
        if (theirsChanged) {
            if (const std::optional<QJsonObject> theirs = readObject(drive, docFile(doc->id))) {
                Document copy = Document::fromJson(*theirs);
                copy.id = doc->id + QStringLiteral("-other");
                const QString base = copy.title.isEmpty()
                                         ? (copy.name.isEmpty() ? QStringLiteral("Worksheet") : stripExtension(copy.name))
                                         : copy.title;
                copy.title = base + QStringLiteral(" (from your other device)");
                copy.sync = false;
                copy.syncedFingerprint.reset();
                copy.deletedAt.reset();
                if (lockedSubjects.contains(copy.category)) copy.category = UNSORTED;
                // A second conflict never overwrites the first copy: it gets a number of its own.
                for (int n = 2; store.getDoc(copy.id); ++n)
                    copy.id = doc->id + QStringLiteral("-other-%1").arg(n);
                store.putDoc(copy);
                result.conflicts.append(copy.title);
            }
        }
        progress(QStringLiteral("Sending %1…").arg(shownTitle(*doc)));
        drive.write(docFile(doc->id), compact(outgoingRecord(*doc)));
        entries.insert(doc->id, QJsonObject{{"fingerprint", print},
                                            {"updatedAt", doc->updatedAt ? doc->updatedAt : now()}});
        agreed.insert(doc->id, print);
        ++result.pushed;
    }

    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (live.contains(it.key())) continue;
        // Deleted on this device: left in Recently deleted, not brought back over.
        if (store.getDoc(it.key())) continue;
        progress(QStringLiteral("Fetching a document from your other device…"));
        const std::optional<QJsonObject> theirs = readObject(drive, docFile(it.key()));
        // Only the document the index names, and never over one this device has.
        if (!theirs || theirs->value(QLatin1String("id")).toString() != it.key()) continue;
        Document fetched = Document::fromJson(*theirs);
        if (store.getDoc(fetched.id) || lockedSubjects.contains(fetched.category)) continue;
        fetched.sync = true;
        fetched.syncedFingerprint = it.value().toObject().value(QLatin1String("fingerprint")).toString();
        fetched.deletedAt.reset();
        store.putDoc(fetched);
        ++result.pulled;
    }

    drive.write(INDEX_FILE, compact(QJsonObject{{"docs", entries}}));
    for (auto it = agreed.begin(); it != agreed.end(); ++it) store.setSyncedFingerprint(it.key(), it.value());
    return result;
}

} // namespace wn
