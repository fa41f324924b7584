/*
 * Turns a stored document into the JSON that travels, and back again. Sending removes the
 * machine-bound keys and may add `base`; receiving checks the id, lifts `base` out and
 * fingerprints what remains. When a received version replaces a local one, takenInPlace lays this
 * device's own fields back over it.
 */
#include "sync/sync_record.h"

#include "sync/fingerprint.h"

namespace wn {

// Top-level keys that refer to files or bytes of one machine.
static const char* const MACHINE_KEYS[] = {"handle", "buffer", "pristine"};
static const QString BASE = QStringLiteral("base");

QJsonObject outgoingRecord(const Document& doc) {
    QJsonObject o = doc.toJson();
    for (const char* key : MACHINE_KEYS)
        o.remove(QLatin1String(key));
    if (o.contains(QLatin1String("source"))) {
        QJsonObject source = o.value(QLatin1String("source")).toObject();
        // The key stays, with an empty object as its value, in a source that had one.
        if (source.contains(QLatin1String("handle"))) source.insert(QLatin1String("handle"), QJsonObject());
        o.insert(QLatin1String("source"), source);
    }
    return o;
}

QJsonObject documentFile(const Document& doc, const std::optional<QString>& base) {
    QJsonObject o = outgoingRecord(doc);
    if (base) o.insert(BASE, *base);
    return o;
}

std::optional<ReceivedRecord> receivedRecord(const QJsonObject& file, const QString& id) {
    if (file.value(QLatin1String("id")).toString() != id) return std::nullopt;
    QJsonObject record = file;
    // Taken out before parsing, so that neither the document nor its fingerprint can contain it.
    const QJsonValue base = record.take(BASE);
    ReceivedRecord out{Document::fromJson(record), {}, {}};
    out.print = fingerprint(out.doc);
    if (base.isString()) out.base = base.toString();
    return out;
}

Document takenInPlace(Document theirs, const Document& mine, bool assetHere) {
    if (theirs.source) {
        // Without a local source the handle becomes a default one, so the sender's is dropped
        // either way.
        const Source here = mine.source.value_or(Source{});
        theirs.source->handle = here.handle;
        if (assetHere) theirs.source->assetId = here.assetId;
    }
    for (const char* key : MACHINE_KEYS) {
        // Removed even when `mine` lacks the key, which then ends up absent here too.
        theirs.extra.remove(QLatin1String(key));
        if (mine.extra.contains(QLatin1String(key)))
            theirs.extra.insert(QLatin1String(key), mine.extra.value(QLatin1String(key)));
    }
    theirs.handedInAt = mine.handedInAt;
    theirs.dueOn = mine.dueOn;
    theirs.study = mine.study;
    theirs.favourite = mine.favourite;
    theirs.settings = mine.settings;
    theirs.sync = mine.sync;
    theirs.syncedFingerprint = mine.syncedFingerprint;
    theirs.deletedAt = mine.deletedAt;
    theirs.locked = mine.locked;
    theirs.pagesCipher = mine.pagesCipher;
    return theirs;
}

} // namespace wn
