// putDoc of 1,000 ten-page documents with 20 objects a page, then listDocs, against the same number of
// plain SQLite inserts of the same JSON text on a connection with the same durability settings. Then a
// teacher's library of 10,000 such documents: the summaries the library reads and the search, each against
// SQLite's own C interface running the same query, and the one-time upgrade that adds the summaries.
#include "corpus.h"
#include "model/document.h"
#include "store/document_store.h"
#include "timing.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cstdio>

using namespace wn;

// Builds ten A4 pages, sized in points, with page numbers from 1 and source page indexes from 0.
// Zero padding gives ids of one width, so document 7 is "doc00007", and the JSON of all the
// samples comes out close to the same length.
static Document sampleDoc(int i) {
    QVector<Page> pages;
    for (int n = 1; n <= 10; ++n) {
        Page p = makePdfPage(n, 595.28, 841.89, n - 1);
        // Each answer sits 30 points below the last, from 800 down to 800 - 30 * 19 = 230, so all
        // twenty stay on the page.
        for (int k = 0; k < 20; ++k)
            p.objects.append(makeTextObject(40 + k, 800 - 30 * k, 200, {11, QString("Answer %1 on page %2").arg(k).arg(n)}));
        pages.append(p);
    }
    return makeDocument({QString("doc%1").arg(i, 5, 10, QChar('0')), "w.pdf", {}, 1000, "h", {}, pages});
}

// Each stage opens its store in a scope of its own, so that one connection is closed before the
// next stage reopens or alters the file.
static void teachersLibrary() {
    const int count = 10000, objects = 200;
    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    {
        DocumentStore seeding(dir.path());
        corpus::seed(seeding, count, objects);
    }
    // Printed after the seeding store is gone, so the figure includes closing it.
    std::printf("\n%d documents of %d answers seeded in %.1f s\n", count, objects, t.nsecsElapsed() / 1e9);

    const QString file = dir.filePath("wispel-notes.sqlite");
    {
        DocumentStore store(dir.path());
        // This untimed call supplies the count and also warms the caches before the timed runs.
        const int listed = int(store.listSummaries().size());
        corpus::RawDb raw(file);
        const double summaries = medianOf(7, [&] { store.listSummaries(); });
        const double floor = medianOf(7, [&] { raw.readAll(store::SUMMARY_SELECT); });
        std::printf("listSummaries:   %8.2f ms for %d documents; raw SQLite %.2f ms (%.2fx)\n", summaries, listed,
                    floor, summaries / floor);
        for (const char* needle : {"w", "wo", "wor", "worksheet", "worksheet 12", "zzz"}) {
            const QString text = QString::fromUtf8(needle);
            // Taking the SQL and its bound values from the store's own builder keeps the raw run
            // on exactly the same query.
            const store::SearchQuery query = store::searchQuery(text);
            const int found = int(store.searchDocs(text).size());
            const double search = medianOf(7, [&] { store.searchDocs(text); });
            const double rawSearch =
                medianOf(7, [&] { raw.readAll(query.sql, query.bound); });
            std::printf("searchDocs %-14s %6.2f ms, %5d found; raw SQLite %.2f ms (%.2fx)\n",
                        qPrintable('"' + text + '"'), search, found, rawSearch, search / rawSearch);
        }
    }

    // The same library as the previous version kept it, opened once.
    {
        // Opened without OPEN_CREATE, so a wrong file name throws instead of quietly making an
        // empty database.
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
        // The tables and the version number must go back together: the version tells the store
        // what is missing, and the tables must really be absent for it to add them.
        db.exec("DROP TABLE doc_search; DROP TABLE doc_summaries; PRAGMA user_version = 3");
    }
    // Restarted after the tables are dropped, so that only the upgrade is timed. The
    // listCategories call makes sure the database has been opened and used by the time the clock
    // is read.
    t.restart();
    DocumentStore upgraded(dir.path());
    upgraded.listCategories();
    std::printf("upgrade adding the summaries of %d documents: %.1f s\n", count, t.nsecsElapsed() / 1e9);
}

int main() {
    const int count = 1000;
    QVector<Document> docs;
    for (int i = 0; i < count; ++i) docs.append(sampleDoc(i));
    const QByteArray sampleJson = QJsonDocument(docs[0].toJson()).toJson(QJsonDocument::Compact);

    QTemporaryDir storeDir, rawDir;
    DocumentStore store(storeDir.path());
    store.listDocs(); // open and seed outside the timing

    QElapsedTimer t;
    t.start();
    for (Document& d : docs) store.putDoc(d);
    const double putMs = t.nsecsElapsed() / 1e6;
    t.restart();
    const int listed = int(store.listDocs().size());
    const double listMs = t.nsecsElapsed() / 1e6;

    SQLite::Database raw(rawDir.filePath("raw.sqlite").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    raw.exec("PRAGMA journal_mode = WAL");
    // With WAL, FULL syncs the log at every commit. The inserts below run outside a transaction,
    // so each of the 1,000 is a commit with its own sync.
    raw.exec("PRAGMA synchronous = FULL");
    raw.exec("CREATE TABLE docs (id TEXT PRIMARY KEY, json TEXT)");
    QVector<std::string> texts;
    // Serialised before the timer restarts, so the plain insert figure covers only SQLite's work.
    for (const Document& d : docs) texts.append(QJsonDocument(d.toJson()).toJson(QJsonDocument::Compact).toStdString());
    t.restart();
    for (int i = 0; i < count; ++i) {
        // Prepared anew for every row, so the cost of parsing the SQL is part of each plain
        // insert.
        SQLite::Statement q(raw, "INSERT INTO docs VALUES (?, ?)");
        q.bind(1, docs[i].id.toStdString());
        q.bind(2, texts[i]);
        q.exec();
    }
    const double rawMs = t.nsecsElapsed() / 1e6;

    std::printf("documents: %d (JSON %lld bytes each)\n", count, (long long)sampleJson.size());
    std::printf("putDoc:          %8.3f ms per document (%.0f ms total)\n", putMs / count, putMs);
    std::printf("plain inserts:   %8.3f ms per document (%.0f ms total)\n", rawMs / count, rawMs);
    // Above 1 the store is slower than plain inserts: 3,000 ms against 2,000 ms prints 1.50x.
    std::printf("store overhead:  %8.2fx\n", putMs / rawMs);
    std::printf("listDocs:        %8.1f ms for %d documents (%.3f ms each)\n", listMs, listed, listMs / listed);
    teachersLibrary();
    return 0;
}
