/*
 * Keeps one summary row per document beside the full records, with a trigram index over each row's
 * search text. createSummaryStores() has to run first; after that writeSummaryRow() touches just
 * the table, and triggers carry changed text into the index. fillSummaries() derives the rows from
 * the stored documents, readSummaries() turns rows back into DocSummary values, and searchQuery()
 * chooses between scanning the table and asking the index.
 */
#include "store/doc_summaries.h"

#include "store/store_internal.h"

#include <QHash>
#include <sqlite3.h>

namespace wn::store {

// Returns the SQL and the one value to bind to it; either statement yields row numbers of
// doc_summaries. Both compare case exactly, so the needle must already be lower-cased like the
// stored text.
SearchQuery searchQuery(const QString& needle) {
    static constexpr int INDEXED_MIN = 3; // the index holds runs of three characters
    // Counts code points, not UTF-16 units: two emoji can be four QChars but are still too short
    // for the index. A trigram match on fewer than three characters finds nothing, so "ab" scans
    // the table and "abc" uses the index.
    if (needle.toUcs4().size() < INDEXED_MIN)
        return {"SELECT n FROM doc_summaries WHERE instr(searchText, ?) > 0", needle.toUtf8()};
    // Quoting makes FTS5 take the needle as literal text instead of reading words such as OR, or a
    // *, as query syntax. Inner quotes are doubled: say "hi" becomes "say ""hi""".
    const QString phrase =
        QLatin1Char('"') + QString(needle).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    return {"SELECT rowid FROM doc_search WHERE doc_search MATCH ?", phrase.toUtf8()};
}

// IF NOT EXISTS leaves whatever is already there untouched, so a repeated call does no harm, but a
// column added to this text does not reach a table that exists.
void createSummaryStores(SQLite::Database& db) {
    // An explicit integer key: the index names rows by it, it never changes under a VACUUM, and a purged
    // document's number is never given to another (a search answered before a purge cannot name a newer one).
    db.exec("CREATE TABLE IF NOT EXISTS doc_summaries (n INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE,"
            " deletedAt INTEGER, updatedAt INTEGER NOT NULL, title TEXT NOT NULL, name TEXT NOT NULL,"
            " category TEXT NOT NULL, sourceKind TEXT, favourite INTEGER NOT NULL, sync INTEGER NOT NULL,"
            " locked INTEGER NOT NULL, categoryLocked INTEGER NOT NULL, dueOn TEXT, handedInAt INTEGER,"
            " confidence TEXT NOT NULL, phrases TEXT NOT NULL, pageCount INTEGER NOT NULL,"
            " answeredCount INTEGER NOT NULL, wrongCount INTEGER NOT NULL, searchText TEXT NOT NULL)");
    db.exec("CREATE INDEX IF NOT EXISTS doc_summaries_deletedAt ON doc_summaries(deletedAt)");
    // Case-sensitive trigrams over text lower-cased by the program: a quoted phrase then matches exactly
    // where the text contains it, inside words and across the spaces between the fields.
    db.exec("CREATE VIRTUAL TABLE IF NOT EXISTS doc_search USING fts5(searchText, content='doc_summaries',"
            " content_rowid='n', tokenize='trigram case_sensitive 1')");
    // The index is declared over external content, so it holds no copy of the text and SQLite does
    // not update it by itself; these three triggers keep it in step with the table.
    db.exec("CREATE TRIGGER IF NOT EXISTS doc_summaries_added AFTER INSERT ON doc_summaries BEGIN"
            " INSERT INTO doc_search(rowid, searchText) VALUES (new.n, new.searchText); END");
    // FTS5's 'delete' command works out which entries to drop from the text it is given, so it
    // must get exactly the text that was indexed, hence the old values.
    db.exec("CREATE TRIGGER IF NOT EXISTS doc_summaries_removed AFTER DELETE ON doc_summaries BEGIN"
            " INSERT INTO doc_search(doc_search, rowid, searchText) VALUES ('delete', old.n, old.searchText); END");
    // The upsert assigns searchText every time, so without the WHEN test a mere change of
    // favourite would index the same text again. The old entry goes before the new one is added
    // under the same number.
    db.exec("CREATE TRIGGER IF NOT EXISTS doc_summaries_changed AFTER UPDATE OF searchText ON doc_summaries"
            " WHEN old.searchText IS NOT new.searchText BEGIN"
            " INSERT INTO doc_search(doc_search, rowid, searchText) VALUES ('delete', old.n, old.searchText);"
            " INSERT INTO doc_search(rowid, searchText) VALUES (new.n, new.searchText); END");
}

// Inserts or updates the document's row, found by its id. An upsert is used because REPLACE would
// delete the row and insert it under a new n, while DO UPDATE keeps the number and fires the
// update trigger.
void writeSummaryRow(SQLite::Database& db, const Document& doc) {
    const DocSummary s = summarise(doc);
    SQLite::Statement q(db,
                        "INSERT INTO doc_summaries (id, deletedAt, updatedAt, title, name, category, sourceKind,"
                        " favourite, sync, locked, categoryLocked, dueOn, handedInAt, confidence, phrases,"
                        " pageCount, answeredCount, wrongCount, searchText)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                        " ON CONFLICT(id) DO UPDATE SET deletedAt = excluded.deletedAt,"
                        " updatedAt = excluded.updatedAt, title = excluded.title, name = excluded.name,"
                        " category = excluded.category, sourceKind = excluded.sourceKind,"
                        " favourite = excluded.favourite, sync = excluded.sync, locked = excluded.locked,"
                        " categoryLocked = excluded.categoryLocked, dueOn = excluded.dueOn,"
                        " handedInAt = excluded.handedInAt, confidence = excluded.confidence,"
                        " phrases = excluded.phrases, pageCount = excluded.pageCount,"
                        " answeredCount = excluded.answeredCount, wrongCount = excluded.wrongCount,"
                        " searchText = excluded.searchText");
    // The counter must follow the column order of the INSERT, 19 in all. A bind without a value
    // stores NULL and still moves the counter on, so both branches of each condition have to bind.
    int i = 0;
    q.bind(++i, utf8(s.id));
    if (doc.deletedAt) q.bind(++i, int64_t(*doc.deletedAt));
    else q.bind(++i);
    q.bind(++i, int64_t(s.updatedAt));
    q.bind(++i, utf8(s.title));
    q.bind(++i, utf8(s.name));
    q.bind(++i, utf8(s.category));
    // An empty source kind is stored as NULL; SummaryReader::shared() gives it back as an empty
    // string.
    if (s.sourceKind.isEmpty()) q.bind(++i);
    else q.bind(++i, utf8(s.sourceKind));
    for (bool flag : {s.favourite, s.sync, s.locked, s.categoryLocked}) q.bind(++i, flag ? 1 : 0);
    if (s.dueOn) q.bind(++i, utf8(*s.dueOn));
    else q.bind(++i);
    if (s.handedInAt) q.bind(++i, int64_t(*s.handedInAt));
    else q.bind(++i);
    q.bind(++i, utf8(s.confidence));
    // The phrases share one column, separated by newlines, so a phrase containing a newline would
    // come back as two.
    q.bind(++i, utf8(s.phrases.join(QLatin1Char('\n'))));
    for (int count : {s.pageCount, s.answeredCount, s.wrongCount}) q.bind(++i, count);
    q.bind(++i, utf8(searchText(s.title, s.name, s.category)));
    q.exec();
}

namespace {

// Reads the rows straight from SQLite's buffers; the few distinct subjects, confidences and source kinds
// are made into text once each.
class SummaryReader {
public:
    // Borrows the statement: the caller steps it and finalizes it, and must keep it alive as long
    // as the reader.
    explicit SummaryReader(sqlite3_stmt* q) : q_(q) {}

    QString text(int col) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q_, col)),
                                 sqlite3_column_bytes(q_, col));
    }
    // The lookup key only wraps SQLite's buffer, so a hit copies no bytes. A new key is copied
    // before it is stored, because that buffer is gone after the next step. The reference returned
    // lasts until the next insertion into the hash, so callers copy the string at once.
    const QString& shared(int col) {
        const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_column_text(q_, col)),
                                                       sqlite3_column_bytes(q_, col));
        auto it = shared_.find(key);
        if (it == shared_.end()) it = shared_.insert(QByteArray(key.constData(), key.size()), QString::fromUtf8(key));
        return *it;
    }
    bool isNull(int col) const { return sqlite3_column_type(q_, col) == SQLITE_NULL; }
    qint64 number(int col) const { return sqlite3_column_int64(q_, col); }

    // Turns the current row into a summary. The columns are read by position, so their order here
    // has to match SUMMARY_SELECT.
    DocSummary next() {
        DocSummary s;
        int c = 0;
        s.key = number(c++);
        s.id = text(c++);
        s.title = text(c++);
        s.name = text(c++);
        s.category = shared(c++);
        s.sourceKind = shared(c++);
        s.favourite = number(c++);
        s.sync = number(c++);
        s.locked = number(c++);
        s.categoryLocked = number(c++);
        s.updatedAt = number(c++);
        // From here c stays on the column just read and is moved on before the next: dueOn is 11,
        // handedInAt 12, confidence 13, and so on to thumbAt at 18. The step happens inside the
        // test, so a NULL column is still passed over.
        if (!isNull(c)) s.dueOn = text(c);
        if (!isNull(++c)) s.handedInAt = number(c);
        s.confidence = shared(++c);
        // Splitting an empty text would give a list with one empty phrase; the size test leaves
        // the list empty instead.
        if (sqlite3_column_bytes(q_, ++c) > 0) s.phrases = text(c).split(QLatin1Char('\n'));
        s.pageCount = int(number(++c));
        s.answeredCount = int(number(++c));
        s.wrongCount = int(number(++c));
        // SQLite reads a NULL as 0 here.
        s.thumbAt = number(++c);
        return s;
    }

private:
    sqlite3_stmt* q_;
    QHash<QByteArray, QString> shared_;
};

} // namespace

// Returns the rows SUMMARY_SELECT yields, or throws SQLite::Exception when preparing or stepping
// fails.
QVector<DocSummary> readSummaries(SQLite::Database& db) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db.getHandle(), SUMMARY_SELECT, -1, &q, nullptr);
    if (rc != SQLITE_OK) throw SQLite::Exception(db.getHandle(), rc);
    // Finalizes the statement on every way out from here, including the throws below.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(q, sqlite3_finalize);
    QVector<DocSummary> out;
    // One allocation of the right size rather than a dozen ever larger copies.
    out.reserve(db.execAndGet("SELECT count(*) FROM doc_summaries WHERE deletedAt IS NULL").getInt());
    SummaryReader reader(q);
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) out.append(reader.next());
    // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means all the rows were read, so
    // anything else throws rather than returning a partial list.
    if (rc != SQLITE_DONE) throw SQLite::Exception(db.getHandle(), rc);
    return out;
}

// Writes a summary for each row of docs, deleted ones included. Rows already summarised are
// updated in place and keep their numbers. It opens no transaction itself, so the writes form one
// unit only inside a transaction of the caller.
void fillSummaries(SQLite::Database& db) {
    SQLite::Statement rows(db, "SELECT id, deletedAt, json FROM docs");
    while (rows.executeStep()) {
        // A record that does not parse is summarised as the library reads it: with its defaults.
        Document doc = Document::fromJson(parseColumn(rows.getColumn(2)));
        // The row's own key and deletion time, so the summary always joins its row and lists with it.
        doc.id = text(rows.getColumn(0));
        // The deletion time is cleared as well as set, so one left in the JSON cannot mark a live
        // row as deleted.
        if (rows.getColumn(1).isNull()) doc.deletedAt.reset();
        else doc.deletedAt = rows.getColumn(1).getInt64();
        writeSummaryRow(db, doc);
    }
}

} // namespace wn::store
