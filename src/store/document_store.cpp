/*
 * Opens the database on first use and keeps each document as JSON in a `docs` row, with a few
 * fields copied into columns for the queries. Work on the database runs inside `guarded`, which
 * hands it the connection. Document writes end in writeDocRow, which renews the summary in the
 * same transaction, so listing and expiry can go by the summaries without parsing documents.
 * Changes to a stored record read it and write it back inside one `guarded` call. Deletion has two
 * stages: a deletion time on the record, then removal of its rows.
 */
#include "store/document_store.h"

#include "model/catalogues.h"
#include "model/ids.h"
#include "store/doc_summaries.h"
#include "store/store_internal.h"

#include <QDir>
#include <QMutexLocker>

namespace wn {

using namespace store;

SQLite::Database& DocumentStore::Impl::conn() {
    if (db) return *db;
    if (openError) throw StoreError(*openError);
    try {
        // SQLite creates a missing file but not a missing folder, so the folder has to exist
        // before the open.
        if (!QDir().mkpath(dataDir))
            throw StoreError(QStringLiteral("Could not create the data folder %1.").arg(dataDir).toStdString());
        auto opened = std::make_unique<SQLite::Database>(utf8(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Set before the upgrade, which may have to wait for another instance's write lock: SQLite
        // retries for up to 5 seconds before it reports the file busy.
        opened->setBusyTimeout(5000);
        openAndUpgrade(*opened);
        // Kept only after the upgrade has succeeded; if that throws, `opened` closes the
        // connection and `db` stays empty.
        db = std::move(opened);
        return *db;
    } catch (const std::exception& e) {
        // Remembered for the life of the store: later calls throw this text again without another
        // attempt to open.
        openError = e.what();
        throw StoreError(*openError);
    }
}

DocumentStore::DocumentStore(const QString& dataDir) : d(std::make_unique<Impl>()) {
    d->dataDir = dataDir;
    d->path = QDir(dataDir).filePath(QLatin1String(DATABASE_FILE));
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the public header
// only declares it.
DocumentStore::~DocumentStore() = default;

QString DocumentStore::dataDir() const {
    return d->dataDir;
}

QString DocumentStore::fontDir() const {
    return QDir(d->dataDir).filePath(QStringLiteral("fonts"));
}

QString DocumentStore::databasePath() const { return d->path; }

void DocumentStore::transaction(const std::function<void()>& work) {
    guarded(*d, [&](SQLite::Database& db) {
        WriteTransaction tx(db);
        // An exception here skips the commit, and `tx` rolls back as it goes out of scope.
        work();
        tx.commit();
    });
}

namespace store {

// Stores the record exactly as given, updatedAt included; stamping a new time is up to the caller.
// An existing id has its row updated in place.
void writeDocRow(SQLite::Database& db, const Document& doc) {
    WriteTransaction tx(db); // the record and its summary, together or not at all
    SQLite::Statement q(db, "INSERT INTO docs (id, updatedAt, category, deletedAt, json) VALUES (?, ?, ?, ?, ?)"
                            " ON CONFLICT(id) DO UPDATE SET updatedAt = excluded.updatedAt,"
                            " category = excluded.category, deletedAt = excluded.deletedAt, json = excluded.json");
    q.bind(1, utf8(doc.id));
    q.bind(2, int64_t(doc.updatedAt));
    q.bind(3, utf8(doc.category));
    // A live document gets NULL here, which is what listDocs and listDeletedDocs test for.
    if (doc.deletedAt) q.bind(4, int64_t(*doc.deletedAt));
    else q.bind(4);
    q.bind(5, utf8(compact(doc.toJson())));
    q.exec();
    writeSummaryRow(db, doc);
    tx.commit();
}

} // namespace store

// `sql` must yield the document JSON as its first column.
static QVector<Document> readDocs(SQLite::Database& db, const char* sql) {
    QVector<Document> out;
    SQLite::Statement q(db, sql);
    while (q.executeStep()) out.append(Document::fromJson(parseColumn(q.getColumn(0))));
    return out;
}

// Finds deleted documents too, which restoreDoc depends on.
std::optional<Document> DocumentStore::getDoc(const QString& id) {
    return guarded(*d, [&](SQLite::Database& db) -> std::optional<Document> {
        SQLite::Statement q(db, "SELECT json FROM docs WHERE id = ?");
        q.bind(1, utf8(id));
        if (!q.executeStep()) return std::nullopt;
        return Document::fromJson(parseColumn(q.getColumn(0)));
    });
}

QVector<Document> DocumentStore::listDocs() {
    return guarded(*d, [](SQLite::Database& db) {
        return readDocs(db, "SELECT json FROM docs WHERE deletedAt IS NULL ORDER BY id");
    });
}

QVector<Document> DocumentStore::listDeletedDocs() {
    return guarded(*d, [](SQLite::Database& db) {
        return readDocs(db, "SELECT json FROM docs WHERE deletedAt IS NOT NULL ORDER BY id");
    });
}

DocumentStore::FiledCounts DocumentStore::countFiledDocs() {
    return guarded(*d, [](SQLite::Database& db) {
        FiledCounts counts;
        // The numbers in GROUP BY are the first two result columns. Three live documents and one
        // deleted under "Maths" give the rows (Maths, 0, 3) and (Maths, 1, 1), so live["Maths"] is
        // 3 and deleted["Maths"] is 1. A subject without documents has no entry.
        SQLite::Statement q(db, "SELECT category, deletedAt IS NOT NULL, COUNT(*) FROM docs GROUP BY 1, 2");
        while (q.executeStep())
            (q.getColumn(1).getInt() ? counts.deleted : counts.live)[text(q.getColumn(0))] = q.getColumn(2).getInt();
        return counts;
    });
}

QVector<DocSummary> DocumentStore::listSummaries() {
    return guarded(*d, [](SQLite::Database& db) { return readSummaries(db); });
}

QSet<qint64> DocumentStore::searchDocs(const QString& needle) {
    return guarded(*d, [&](SQLite::Database& db) {
        QSet<qint64> keys;
        if (needle.isEmpty()) return keys;
        const SearchQuery search = searchQuery(needle);
        SQLite::Statement q(db, search.sql);
        q.bind(1, search.bound.toStdString());
        while (q.executeStep()) keys.insert(q.getColumn(0).getInt64());
        return keys;
    });
}

Document& DocumentStore::putDoc(Document& doc) {
    guarded(*d, [&](SQLite::Database& db) {
        // The copy carries the new time, so a write that throws leaves the caller's record with
        // its old one.
        Document stamped = doc;
        stamped.updatedAt = nowMs();
        writeDocRow(db, stamped);
        doc.updatedAt = stamped.updatedAt; // only once the write has committed
        return 0;
    });
    return doc;
}

// Reads a document, lets `change` alter it, and writes it back unless `change` declines.
template <typename F> static void rewriteDoc(DocumentStore& store, DocumentStore::Impl& d, const QString& id, F change) {
    // The outer `guarded` spans both the read and the write; getDoc enters it again from inside.
    // An unknown id changes nothing and raises no error, and updatedAt stays as `change` leaves
    // it.
    guarded(d, [&](SQLite::Database& db) {
        std::optional<Document> doc = store.getDoc(id);
        if (doc && change(*doc)) writeDocRow(db, *doc);
        return 0;
    });
}

void DocumentStore::setSyncedFingerprint(const QString& id, const QString& fingerprint) {
    rewriteDoc(*this, *d, id, [&](Document& doc) {
        doc.syncedFingerprint = fingerprint;
        return true;
    });
}

std::optional<Document> DocumentStore::updateDocFields(const QString& id, const std::function<void(Document&)>& change,
                                                      bool stamp) {
    return guarded(*d, [&](SQLite::Database& db) -> std::optional<Document> {
        const std::optional<Document> stored = getDoc(id);
        if (!stored) return std::nullopt;
        Document doc = *stored;
        change(doc);
        // Compared before anything is written, so a refused change leaves the stored row
        // untouched.
        if (doc.category != stored->category)
            throw StoreError("A document changes subject through filing, which can seal or open its pages.");
        // Whatever `change` did to these fields is dropped silently. A different id would
        // otherwise write a second row instead of updating this one.
        doc.id = stored->id;
        doc.pages = stored->pages;
        doc.pagesCipher = stored->pagesCipher;
        doc.locked = stored->locked;
        // Comes after `change`, so a time set there is overwritten; without `stamp` it is kept.
        if (stamp) doc.updatedAt = nowMs();
        writeDocRow(db, doc);
        return doc;
    });
}

void DocumentStore::setOpenInEditor(const QString& id, bool open) {
    QMutexLocker lock(&d->mutex);
    // Counts the editors per document: two opens and one close leave 1, still open, and the second
    // close removes the entry. A surplus close takes a fresh 0 to -1, which is removed as well, so
    // the next open starts from 1.
    int& count = d->openInEditor[id];
    count += open ? 1 : -1;
    if (count <= 0) d->openInEditor.remove(id);
}

bool DocumentStore::isOpenInEditor(const QString& id) {
    QMutexLocker lock(&d->mutex);
    return d->openInEditor.contains(id);
}

bool DocumentStore::putDocUnlessOpen(Document& doc) {
    // Held until putDoc returns, so setOpenInEditor cannot register an editor between the check
    // and the write.
    QMutexLocker lock(&d->mutex);
    if (d->openInEditor.contains(doc.id)) return false;
    putDoc(doc);
    return true;
}

void DocumentStore::softDeleteDoc(const QString& id) {
    rewriteDoc(*this, *d, id, [](Document& doc) {
        // A repeated deletion keeps the first time, so it does not postpone the expiry in
        // purgeExpiredDocs.
        if (doc.deletedAt) return false;
        doc.deletedAt = nowMs();
        return true;
    });
}

void DocumentStore::restoreDoc(const QString& id) {
    rewriteDoc(*this, *d, id, [](Document& doc) {
        doc.deletedAt.reset();
        return true;
    });
}

// Removes the documents and everything kept for them, in one transaction. The search index only marks
// removed rows, so it is then rewritten: nothing of a purged title stays in the file.
static void purgeRows(SQLite::Database& db, const QStringList& ids) {
    WriteTransaction tx(db);
    for (const QString& id : ids)
        for (const char* sql : {"DELETE FROM docs WHERE id = ?", "DELETE FROM doc_summaries WHERE id = ?",
                                "DELETE FROM thumbs WHERE docId = ?", "DELETE FROM assets WHERE docId = ?"}) {
            SQLite::Statement q(db, sql);
            q.bind(1, utf8(id));
            q.exec();
        }
    // Rewrites the whole index, so it runs once after all the deletions, and not at all for an
    // empty list.
    if (!ids.isEmpty()) db.exec("INSERT INTO doc_search(doc_search) VALUES ('optimize')");
    tx.commit();
}

// Does not look at deletedAt: a live document is removed as well.
void DocumentStore::purgeDoc(const QString& id) {
    guarded(*d, [&](SQLite::Database& db) {
        purgeRows(db, {id});
        return 0;
    });
}

int DocumentStore::purgeExpiredDocs() {
    // Widened before multiplying, since 25 days are already 2,160,000,000 ms, more than a 32-bit
    // int holds.
    const qint64 cutoff = nowMs() - qint64(RECENTLY_DELETED_DAYS) * DAY_MS;
    return guarded(*d, [&](SQLite::Database& db) {
        QStringList expired;
        // A live document's NULL never compares as less, so only deleted ones match; one deleted
        // exactly at the cutoff stays. The ids are collected first, so purgeRows does not delete
        // from a table still being read.
        SQLite::Statement q(db, "SELECT id FROM doc_summaries WHERE deletedAt < ? ORDER BY id");
        q.bind(1, int64_t(cutoff));
        while (q.executeStep()) expired.append(text(q.getColumn(0)));
        purgeRows(db, expired);
        return int(expired.size());
    });
}

} // namespace wn
