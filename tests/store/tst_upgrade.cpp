// Opening stores of every older layout, built here as the earlier versions wrote them.
#include "model/catalogues.h"
#include "model/page_object.h"
#include "store/document_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace wn;

// Builds database files in layouts 1, 2 and 3 with raw SQL, opens them through DocumentStore and
// checks what the upgrade made of them. The helpers write the tables, then set user_version, under
// the file name the store looks for in its directory. Successful upgrades are checked through the
// store's own calls, with verifySummaries() comparing the listed summaries with the records. Where
// an upgrade must fail, the store is constructed first and the error is expected from its
// operations; the file is then read again over a separate connection to show that nothing changed.
static std::string path(const QTemporaryDir& d) { return d.filePath("wispel-notes.sqlite").toStdString(); }

static std::string json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); }

// The first layout: one store of documents keyed by their content hash.
static void writeVersion1(const QTemporaryDir& d, const QVector<QJsonObject>& records) {
    SQLite::Database db(path(d), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE docs (hash TEXT PRIMARY KEY, json TEXT NOT NULL)");
    for (const QJsonObject& r : records) {
        SQLite::Statement q(db, "INSERT INTO docs VALUES (?, ?)");
        q.bind(1, r["hash"].toString().toStdString());
        q.bind(2, json(r));
        q.exec();
    }
    // The number in user_version tells the store which layout it has found, so it must match the
    // table created above.
    db.exec("PRAGMA user_version = 1");
}

// Today's layout before the summaries: the five stores.
static void writeVersion3(const QTemporaryDir& d, const QVector<Document>& docs) {
    SQLite::Database db(path(d), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE docs (id TEXT PRIMARY KEY, updatedAt INTEGER, category TEXT, deletedAt INTEGER,"
            " json TEXT NOT NULL)");
    db.exec("CREATE INDEX docs_updatedAt ON docs(updatedAt)");
    db.exec("CREATE INDEX docs_category ON docs(category)");
    db.exec("CREATE TABLE assets (id TEXT PRIMARY KEY, docId TEXT, mime TEXT, name TEXT, width INTEGER,"
            " height INTEGER, blob BLOB)");
    db.exec("CREATE TABLE thumbs (docId TEXT PRIMARY KEY, dataUrl TEXT, generatedAt INTEGER)");
    db.exec("CREATE TABLE categories (id TEXT PRIMARY KEY, json TEXT NOT NULL)");
    db.exec("CREATE TABLE settings (id TEXT PRIMARY KEY, json TEXT NOT NULL)");
    for (const Document& doc : docs) {
        SQLite::Statement q(db, "INSERT INTO docs VALUES (?, ?, ?, ?, ?)");
        q.bind(1, doc.id.toStdString());
        q.bind(2, int64_t(doc.updatedAt));
        q.bind(3, doc.category.toStdString());
        if (doc.deletedAt) q.bind(4, int64_t(*doc.deletedAt));
        else q.bind(4);
        q.bind(5, json(doc.toJson()));
        q.exec();
    }
    // This row goes in whatever documents are passed; the test that has a document called plain
    // expects its time, 1, as thumbAt.
    db.exec("INSERT INTO thumbs VALUES ('plain', 'data:image/jpeg;base64,AA==', 1)");
    db.exec("PRAGMA user_version = 3");
}

static QMap<QString, std::string> docRows(const QTemporaryDir& d) {
    SQLite::Database db(path(d), SQLite::OPEN_READONLY);
    QMap<QString, std::string> rows;
    SQLite::Statement q(db, "SELECT id, json FROM docs");
    while (q.executeStep()) rows.insert(QString::fromStdString(q.getColumn(0).getString()), q.getColumn(1).getString());
    return rows;
}

// Every live summary is what its stored record gives.
static void verifySummaries(DocumentStore& store, int live) {
    const QVector<DocSummary> listed = store.listSummaries();
    QCOMPARE(listed.size(), live);
    for (const DocSummary& s : listed) {
        DocSummary expected = summarise(*store.getDoc(s.id));
        // The store hands out the key, so it is taken as found; the thumbnail time is checked
        // against the stored thumbnail, with 0 for a document that has none.
        expected.key = s.key;
        expected.thumbAt = store.getThumb(s.id) ? store.getThumb(s.id)->generatedAt : 0;
        QVERIFY2(s == expected, qPrintable(s.id));
    }
}

static QJsonObject answer(const char* id, double x, const char* text) {
    QJsonObject a{{"x", x}, {"y", 700}, {"w", 120}, {"text", text}};
    // A null id leaves the field out altogether, so the upgrade meets an answer without an id and
    // not one with an empty id.
    if (id) a.insert("id", id);
    return a;
}

class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void versionTwoGainsSettingsAndKeepsTheRest() {
        QTemporaryDir d;
        {
            // The inner scope closes this connection before the store opens the file. The JSON is
            // pasted between single quotes below, so none of its values may contain an apostrophe.
            SQLite::Database db(path(d), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("CREATE TABLE docs (id TEXT PRIMARY KEY, updatedAt INTEGER, category TEXT, deletedAt INTEGER,"
                    " json TEXT NOT NULL)");
            db.exec("CREATE TABLE assets (id TEXT PRIMARY KEY, docId TEXT, mime TEXT, name TEXT, width INTEGER,"
                    " height INTEGER, blob BLOB)");
            db.exec("CREATE TABLE thumbs (docId TEXT PRIMARY KEY, dataUrl TEXT, generatedAt INTEGER)");
            db.exec("CREATE TABLE categories (id TEXT PRIMARY KEY, json TEXT NOT NULL)");
            const QJsonObject doc{{"id", "d1"}, {"name", "w.pdf"}, {"title", "Worksheet"}, {"updatedAt", 77},
                                  {"category", "Art"}, {"pages", QJsonArray{}}};
            db.exec("INSERT INTO docs VALUES ('d1', 77, 'Art', NULL, '" + json(doc) + "')");
            db.exec("INSERT INTO assets VALUES ('a1', 'd1', 'image/png', 'p.png', 4, 3, x'0102')");
            db.exec("INSERT INTO thumbs VALUES ('d1', 'data:image/jpeg;base64,AA==', 70)");
            db.exec("INSERT INTO categories VALUES ('c1', '" + json({{"id", "c1"}, {"name", "Art"}, {"colour", "rose"},
                                                                      {"order", 100}}) + "')");
            db.exec("PRAGMA user_version = 2");
        }
        DocumentStore store(d.path());
        // Layout 2 has no settings table, so after the upgrade the store must answer with the
        // defaults.
        QCOMPARE(store.getSettings().toJson(), defaultSettings().toJson());
        QCOMPARE(store.getDoc("d1")->updatedAt, 77);
        QCOMPARE(store.getDoc("d1")->title, QString("Worksheet"));
        QCOMPARE(store.getAsset("a1")->blob, QByteArray("\x01\x02"));
        QCOMPARE(store.getThumb("d1")->generatedAt, 70);
        QCOMPARE(store.listCategories().size(), 1); // no seeding over the user's own subjects
        QCOMPARE(store.listCategories()[0].name, QString("Art"));
        verifySummaries(store, 1);
    }

    // Summaries come from the records as stored: a locked one needs no key and counts nothing, a deleted one
    // is summarised but not listed, and no record changes by a byte.
    void versionThreeGainsSummaries() {
        QTemporaryDir d;
        Document plain = makeBlankDocument("Plain sheet", "ruled", "a4", 2);
        plain.id = "plain";
        plain.category = "Biology";
        plain.dueOn = "2026-03-10";
        // Three answers on the first of two pages, one per verdict: the empty verdict still counts
        // as answered and not as wrong, hence answeredCount 3, wrongCount 1 and pageCount 2.
        for (const char* verdict : {"right", "wrong", ""}) {
            PageObject o = makeTextObject(10, 10, 100, {11, "answer"});
            o.verdict = verdict;
            plain.pages[0].objects.append(o);
        }
        plain.detected.confidence = "high";
        plain.detected.topics.phrases = {"cell wall", "osmosis"};
        Document locked = makeBlankDocument("Secret diary");
        locked.id = "locked";
        // A locked record has no readable pages, just the envelope. No password is given to the
        // store in this test, so the summary has to come from the open fields, with a pageCount of
        // 0.
        locked.pages.clear();
        locked.locked = true;
        locked.pagesCipher = Envelope{"aXY=", "Y2lwaGVy"};
        Document gone = makeBlankDocument("Old sheet");
        gone.id = "gone";
        gone.deletedAt = 5;
        Document sourceless = makeBlankDocument("Loose");
        sourceless.id = "loose";
        sourceless.source.reset();
        writeVersion3(d, {plain, locked, gone, sourceless});
        const QMap<QString, std::string> before = docRows(d);

        {
            DocumentStore store(d.path());
            verifySummaries(store, 3);
            const QVector<DocSummary> listed = store.listSummaries();
            const auto byId = [&](const char* id) {
                // The result of find_if is dereferenced unchecked, so ask only for ids that are
                // listed; gone is not.
                return *std::find_if(listed.begin(), listed.end(), [&](const DocSummary& s) { return s.id == id; });
            };
            QCOMPARE(byId("plain").answeredCount, 3);
            QCOMPARE(byId("plain").wrongCount, 1);
            QCOMPARE(byId("plain").pageCount, 2);
            QCOMPARE(byId("plain").thumbAt, 1);
            QVERIFY(byId("locked").locked);
            QCOMPARE(byId("locked").pageCount, 0);
            QVERIFY(byId("loose").sourceKind.isEmpty());
            QCOMPARE(store.searchDocs("secret"), QSet<qint64>{byId("locked").key});
            QCOMPARE(store.searchDocs("old sheet").size(), 1); // the deleted one, listed nowhere
            // The key of gone cannot be had from the list, so it is told apart by exclusion: one
            // hit, and not the plain sheet, which shares the word "sheet".
            QVERIFY(!store.searchDocs("old sheet").contains(byId("plain").key));
        }
        SQLite::Database db(path(d), SQLite::OPEN_READONLY);
        QCOMPARE(db.execAndGet("PRAGMA user_version").getInt(), SCHEMA_VERSION);
        // Compares the JSON text itself, so even a rewrite with the same meaning would fail.
        QCOMPARE(docRows(d), before);
    }

    void versionThreeUpgradeIsAllOrNothing() {
        QTemporaryDir d;
        Document doc = makeBlankDocument("Sheet");
        doc.id = "d1";
        writeVersion3(d, {doc});
        {
            SQLite::Database db(path(d), SQLite::OPEN_READWRITE);
            db.exec("CREATE VIEW doc_summaries AS SELECT 1"); // in the way of the new table
        }
        const QMap<QString, std::string> before = docRows(d);
        {
            DocumentStore store(d.path());
            // Constructing the store does not throw; the failed upgrade shows up in its
            // operations. getDoc() must fail as well, although the docs table is intact.
            QVERIFY_THROWS_EXCEPTION(StoreError, store.listSummaries());
            QVERIFY_THROWS_EXCEPTION(StoreError, store.getDoc("d1"));
        }
        SQLite::Database db(path(d), SQLite::OPEN_READONLY);
        QCOMPARE(db.execAndGet("PRAGMA user_version").getInt(), 3);
        // No trace of the new index may remain, whichever table the upgrade builds first.
        QVERIFY(!db.tableExists("doc_search"));
        QCOMPARE(docRows(d), before);
    }

    void versionOneRecordsAreConverted() {
        QTemporaryDir d;
        // Annotations are keyed by page number counted from 1, and page 2 has none. The middle
        // answer on page 3 has no id, and the record has no title or creation time, so the upgrade
        // has to supply these.
        const QJsonObject annotated{
            {"hash", "aa11"}, {"name", "Cells.pdf"}, {"size", 2048}, {"handle", "/home/s/Cells.pdf"},
            {"updatedAt", 1700000000000.0}, {"subject", "Biology"}, {"subjectLocked", true},
            {"thumb", "data:image/jpeg;base64,AA=="},
            {"annotations", QJsonObject{{"1", QJsonArray{answer("q1", 10, "nucleus")}},
                                        {"3", QJsonArray{answer("x", 1, "a"), answer(nullptr, 2, "b"),
                                                         answer("z", 3, "c")}}}}};
        const QJsonObject bare{{"hash", "bb22"}, {"name", "Notes.pdf"}, {"title", "My notes"}};
        writeVersion1(d, {annotated, bare});

        DocumentStore store(d.path());
        const Document doc = *store.getDoc("aa11");
        QCOMPARE(doc.title, QString("Cells"));
        QCOMPARE(doc.source->fileHash, QString("aa11"));
        QCOMPARE(doc.source->handle, QString("/home/s/Cells.pdf"));
        QCOMPARE(doc.category, QString("Biology"));
        QVERIFY(doc.categoryLocked);
        // The old record knows one time, updatedAt, and it serves as the creation time too.
        QCOMPARE(doc.createdAt, 1700000000000);
        QCOMPARE(doc.updatedAt, 1700000000000);
        // The page count follows the highest annotated page: keys 1 and 3 give three pages, the
        // second one empty. Its from index is 1 because that index counts from 0.
        QCOMPARE(doc.pages.size(), 3);
        QVERIFY(doc.pages[1].objects.isEmpty());
        QCOMPARE(doc.pages[1].from->index, 1);
        QVERIFY(doc.pages[0].id.isEmpty());
        QCOMPARE(doc.pages[0].width, 0.0);
        const QVector<PageObject>& third = doc.pages[2].objects;
        QCOMPARE(third.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The old answers carry no z, so each takes its place in the array: 0, 1, 2. Colour
            // and size are filled with defaults, and the creation time comes from the document.
            QCOMPARE(third[i].z, double(i));
            QCOMPARE(third[i].colour, QString("#000000"));
            QCOMPARE(third[i].size, 11.0);
            QCOMPARE(third[i].createdAt, doc.createdAt);
        }
        QCOMPARE(third[0].id, QString("x"));
        QVERIFY(!third[1].id.isEmpty());
        QCOMPARE(third[2].text, QString("c"));
        QCOMPARE(store.getThumb("aa11")->generatedAt, doc.updatedAt);

        // The bare record has no subject, annotations or thumbnail: it lands in UNSORTED with no
        // pages, and no thumbnail is made up for it.
        const Document plain = *store.getDoc("bb22");
        QCOMPARE(plain.title, QString("My notes"));
        QCOMPARE(plain.category, UNSORTED);
        QVERIFY(plain.pages.isEmpty());
        QVERIFY(!store.getThumb("bb22"));
        // Layout 1 had no subjects table, so the store supplies its own list here, unlike the
        // upgrade from version 2.
        QCOMPARE(store.listCategories().size(), 10);
        QCOMPARE(store.getSettings().toJson(), defaultSettings().toJson());
        verifySummaries(store, 2);
    }

    void unreadableOldRecordChangesNothing() {
        QTemporaryDir d;
        writeVersion1(d, {QJsonObject{{"hash", "ok"}, {"name", "a.pdf"}}});
        {
            SQLite::Database db(path(d), SQLite::OPEN_READWRITE);
            // One good record beside one that is not JSON: the good one must not be converted on
            // its own, so version 1 and both rows have to remain.
            db.exec("INSERT INTO docs VALUES ('broken', 'not json')");
        }
        {
            DocumentStore store(d.path());
            QVERIFY_THROWS_EXCEPTION(StoreError, store.listDocs());
            QVERIFY_THROWS_EXCEPTION(StoreError, store.listCategories()); // every operation fails alike
        }
        SQLite::Database db(path(d), SQLite::OPEN_READONLY);
        QCOMPARE(db.execAndGet("PRAGMA user_version").getInt(), 1);
        QCOMPARE(db.execAndGet("SELECT count(*) FROM docs").getInt(), 2);
    }

    void olderVersionHeldByAnotherInstance() {
        QTemporaryDir d;
        writeVersion1(d, {QJsonObject{{"hash", "ok"}, {"name", "a.pdf"}}});
        SQLite::Database other(path(d), SQLite::OPEN_READWRITE);
        // The exclusive transaction stays open across the whole attempt and is rolled back at the
        // end, after the error text has been checked.
        other.exec("BEGIN EXCLUSIVE");
        DocumentStore store(d.path());
        try {
            store.listDocs();
            QFAIL("opened while another instance held the old version");
        } catch (const StoreError& e) {
            QCOMPARE(QString(e.what()), QString("Another tab is holding an older version open."));
        }
        other.exec("ROLLBACK");
    }

    void newerVersionIsRefused() {
        QTemporaryDir d;
        {
            SQLite::Database db(path(d), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // The file has no tables at all, so the refusal rests on the version number alone,
            // here one above SCHEMA_VERSION.
            db.exec("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION + 1));
        }
        DocumentStore store(d.path());
        QVERIFY_THROWS_EXCEPTION(StoreError, store.listDocs());
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
