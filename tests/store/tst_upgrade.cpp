// Opening stores of every older layout, built here as the earlier versions wrote them.
#include "model/catalogues.h"
#include "store/document_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace wn;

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
    db.exec("PRAGMA user_version = 1");
}

static QJsonObject answer(const char* id, double x, const char* text) {
    QJsonObject a{{"x", x}, {"y", 700}, {"w", 120}, {"text", text}};
    if (id) a.insert("id", id);
    return a;
}

class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void versionTwoGainsSettingsAndKeepsTheRest() {
        QTemporaryDir d;
        {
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
        QCOMPARE(store.getSettings().toJson(), defaultSettings().toJson());
        QCOMPARE(store.getDoc("d1")->updatedAt, 77);
        QCOMPARE(store.getDoc("d1")->title, QString("Worksheet"));
        QCOMPARE(store.getAsset("a1")->blob, QByteArray("\x01\x02"));
        QCOMPARE(store.getThumb("d1")->generatedAt, 70);
        QCOMPARE(store.listCategories().size(), 1); // no seeding over the user's own subjects
        QCOMPARE(store.listCategories()[0].name, QString("Art"));
    }

    void versionOneRecordsAreConverted() {
        QTemporaryDir d;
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
        QCOMPARE(doc.createdAt, 1700000000000);
        QCOMPARE(doc.updatedAt, 1700000000000);
        QCOMPARE(doc.pages.size(), 3);
        QVERIFY(doc.pages[1].objects.isEmpty());
        QCOMPARE(doc.pages[1].from->index, 1);
        QVERIFY(doc.pages[0].id.isEmpty());
        QCOMPARE(doc.pages[0].width, 0.0);
        const QVector<PageObject>& third = doc.pages[2].objects;
        QCOMPARE(third.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(third[i].z, double(i));
            QCOMPARE(third[i].colour, QString("#000000"));
            QCOMPARE(third[i].size, 11.0);
            QCOMPARE(third[i].createdAt, doc.createdAt);
        }
        QCOMPARE(third[0].id, QString("x"));
        QVERIFY(!third[1].id.isEmpty());
        QCOMPARE(third[2].text, QString("c"));
        QCOMPARE(store.getThumb("aa11")->generatedAt, doc.updatedAt);

        const Document plain = *store.getDoc("bb22");
        QCOMPARE(plain.title, QString("My notes"));
        QCOMPARE(plain.category, UNSORTED);
        QVERIFY(plain.pages.isEmpty());
        QVERIFY(!store.getThumb("bb22"));
        QCOMPARE(store.listCategories().size(), 10);
        QCOMPARE(store.getSettings().toJson(), defaultSettings().toJson());
    }

    void unreadableOldRecordChangesNothing() {
        QTemporaryDir d;
        writeVersion1(d, {QJsonObject{{"hash", "ok"}, {"name", "a.pdf"}}});
        {
            SQLite::Database db(path(d), SQLite::OPEN_READWRITE);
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
            db.exec("PRAGMA user_version = 4");
        }
        DocumentStore store(d.path());
        QVERIFY_THROWS_EXCEPTION(StoreError, store.listDocs());
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
