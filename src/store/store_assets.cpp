// Binary assets and library previews.
#include "model/ids.h"
#include "store/store_internal.h"

#include <QSet>

namespace wn {

using namespace store;

namespace store {

// docId is the primary key, so a new preview replaces the document's earlier one.
void writeThumbRow(SQLite::Database& db, const Thumbnail& thumb) {
    SQLite::Statement q(db, "INSERT OR REPLACE INTO thumbs (docId, dataUrl, generatedAt) VALUES (?, ?, ?)");
    q.bind(1, utf8(thumb.docId));
    q.bind(2, utf8(thumb.dataUrl));
    q.bind(3, int64_t(thumb.generatedAt));
    q.exec();
}

} // namespace store

// Relies on the SELECT naming docId, dataUrl and generatedAt in this order, which is also the
// order of Thumbnail's fields.
static Thumbnail readThumb(SQLite::Statement& q) {
    return {text(q.getColumn(0)), text(q.getColumn(1)), q.getColumn(2).getInt64()};
}

std::optional<Thumbnail> DocumentStore::getThumb(const QString& docId) {
    return guarded(*d, [&](SQLite::Database& db) -> std::optional<Thumbnail> {
        SQLite::Statement q(db, "SELECT docId, dataUrl, generatedAt FROM thumbs WHERE docId = ?");
        q.bind(1, utf8(docId));
        if (!q.executeStep()) return std::nullopt;
        return readThumb(q);
    });
}

Thumbnail DocumentStore::putThumb(const QString& docId, const QString& dataUrl) {
    // Built once so that the stored and the returned time are the same; SUMMARY_SELECT reads that
    // time for the library cards.
    const Thumbnail thumb{docId, dataUrl, nowMs()};
    guarded(*d, [&](SQLite::Database& db) {
        writeThumbRow(db, thumb);
        return 0;
    });
    return thumb;
}

Asset& DocumentStore::putAsset(Asset& asset) {
    // The new id is set on the caller's record. An asset that already has an id replaces the whole
    // row stored under it.
    if (asset.id.isEmpty()) asset.id = newId();
    guarded(*d, [&](SQLite::Database& db) {
        SQLite::Statement q(db, "INSERT OR REPLACE INTO assets (id, docId, mime, name, width, height, blob)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, utf8(asset.id));
        // An asset without a document is stored with NULL, which no `docId = ?` condition matches,
        // so sweepAssets and dropAssets leave it alone.
        if (asset.docId) q.bind(2, utf8(*asset.docId));
        else q.bind(2);
        q.bind(3, utf8(asset.mime));
        q.bind(4, utf8(asset.name));
        if (asset.width) q.bind(5, *asset.width);
        else q.bind(5);
        if (asset.height) q.bind(6, *asset.height);
        else q.bind(6);
        // The length is passed explicitly because binary data may contain zero bytes.
        q.bind(7, asset.blob.constData(), int(asset.blob.size()));
        q.exec();
        return 0;
    });
    return asset;
}

std::optional<Asset> DocumentStore::getAsset(const QString& id) {
    return guarded(*d, [&](SQLite::Database& db) -> std::optional<Asset> {
        SQLite::Statement q(db, "SELECT id, docId, mime, name, width, height, blob FROM assets WHERE id = ?");
        q.bind(1, utf8(id));
        if (!q.executeStep()) return std::nullopt;
        Asset a;
        a.id = text(q.getColumn(0));
        if (!q.getColumn(1).isNull()) a.docId = text(q.getColumn(1));
        a.mime = text(q.getColumn(2));
        a.name = text(q.getColumn(3));
        // SQLite reads NULL as the number 0, so without this check a missing width would come back
        // as 0.
        if (!q.getColumn(4).isNull()) a.width = q.getColumn(4).getInt();
        if (!q.getColumn(5).isNull()) a.height = q.getColumn(5).getInt();
        const SQLite::Column blob = q.getColumn(6);
        // QByteArray copies the bytes here, which it must: SQLite's pointer does not outlive the
        // statement.
        a.blob = QByteArray(static_cast<const char*>(blob.getBlob()), blob.getBytes());
        return a;
    });
}

namespace {

// Deletes assets `ids` of document `docId` in one transaction.
int deleteAssets(SQLite::Database& db, const QString& docId, const QStringList& ids) {
    // Returns before a write transaction is opened for nothing.
    if (ids.isEmpty()) return 0;
    WriteTransaction tx(db);
    // Matching docId as well keeps an asset that belongs to another document, even when its id is
    // in the list.
    SQLite::Statement del(db, "DELETE FROM assets WHERE id = ? AND docId = ?");
    int deleted = 0;
    for (const QString& id : ids) {
        del.bind(1, utf8(id));
        del.bind(2, utf8(docId));
        // Adds the rows removed, 0 or 1 per id. For the ids a, a, b, where b belongs to another
        // document, the result is 1 + 0 + 0 = 1.
        deleted += del.exec();
        // SQLite refuses new bindings on a statement that has run until it is reset.
        del.reset();
    }
    tx.commit();
    return deleted;
}

} // namespace

int DocumentStore::sweepAssets(const QString& docId, const QStringList& referencedIds) {
    return guarded(*d, [&](SQLite::Database& db) {
        // With a, b and c stored and a, c and x referenced, only b goes and the result is 1. An
        // empty list of references removes all the document's assets.
        const QSet<QString> keep(referencedIds.begin(), referencedIds.end());
        QStringList unused;
        {
            // The inner block ends this query before deleteAssets starts writing to the same
            // table.
            SQLite::Statement q(db, "SELECT id FROM assets WHERE docId = ?");
            q.bind(1, utf8(docId));
            while (q.executeStep()) {
                const QString id = text(q.getColumn(0));
                if (!keep.contains(id)) unused.append(id);
            }
        }
        return deleteAssets(db, docId, unused);
    });
}

int DocumentStore::dropAssets(const QString& docId, const QStringList& ids) {
    // Here the ids name what goes, where sweepAssets is told what stays.
    return guarded(*d, [&](SQLite::Database& db) { return deleteAssets(db, docId, ids); });
}

} // namespace wn
