// The summaries beside the documents: after every kind of write they say what the stored records say, the
// search index agrees with them, and a failed write changes neither the record nor its summary.
#include "model/page_object.h"
#include "store/document_store.h"

#include <QTemporaryDir>
#include <QtTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace wn;

// Runs a real DocumentStore in a temporary directory through puts, deletions, purges, renames and
// locks, and checks doc_summaries and doc_search against docs. The first test chains its writes on
// one store; after a write, verifyInStep() reads the file over a second SQLite connection and
// recomputes the summaries with summarise(). The second test plants a trigger that refuses an
// update, then checks that record, summary and index still hold the old title.
static const QString PASSWORD = QStringLiteral("correct horse battery");

// The answers go on the first page 20 units apart, and the first ones get the wrong verdict, so
// wrong should not exceed answers: 3 and 1 give three answers with one marked wrong.
static Document sheet(const QString& id, const QString& category, int answers, int wrong) {
    Document d = makeBlankDocument(QStringLiteral("Sheet ") + id);
    d.id = id;
    d.category = category;
    for (int i = 0; i < answers; ++i) {
        PageObject o = makeTextObject(10, 10 + 20 * i, 100, {11, QStringLiteral("answer")});
        if (i < wrong) o.verdict = QStringLiteral("wrong");
        d.pages[0].objects.append(o);
    }
    return d;
}

static QString categoryId(DocumentStore& store, const QString& name) {
    for (const Category& c : store.listCategories())
        if (c.name == name) return c.id;
    return {};
}

// Every record has one summary with its deletion time and search text; every live one lists as its record
// summarises; the index is sound.
static void verifyInStep(DocumentStore& store, const QString& file) {
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    QMap<std::string, std::string> records, summaries;
    // A missing deletedAt is read as -1 so that live rows compare as text too; equal maps then
    // mean the same ids with the same deletion times.
    for (auto [sql, into] : {std::pair{"SELECT id, ifnull(deletedAt, -1) FROM docs", &records},
                             {"SELECT id, ifnull(deletedAt, -1) FROM doc_summaries", &summaries}}) {
        SQLite::Statement q(db, sql);
        while (q.executeStep()) into->insert(q.getColumn(0).getString(), q.getColumn(1).getString());
    }
    QCOMPARE(summaries, records);
    for (const DocSummary& s : store.listSummaries()) {
        DocSummary expected = summarise(*store.getDoc(s.id));
        // The key and the thumbnail time do not come from the document, so they are copied across
        // and not checked here.
        expected.key = s.key;
        expected.thumbAt = s.thumbAt;
        QVERIFY2(s == expected, qPrintable(s.id));
    }
    // The FTS5 check is issued as an INSERT and so needs a writable connection. With rank 1 it
    // also compares the index with the content it was built from, and exec() throws if they
    // disagree.
    SQLite::Database writer(file.toStdString(), SQLite::OPEN_READWRITE);
    writer.exec("INSERT INTO doc_search(doc_search, rank) VALUES ('integrity-check', 1)");
}

// The live documents a search finds.
static QSet<QString> found(DocumentStore& store, const QString& needle) {
    const QSet<qint64> keys = store.searchDocs(needle);
    QSet<QString> ids;
    for (const DocSummary& s : store.listSummaries())
        if (keys.contains(s.key)) ids.insert(s.id);
    return ids;
}

class SummariesTest : public QObject {
    Q_OBJECT
  private slots:
    void everyWriteKeepsTheSummariesInStep() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        const QString file = store.databasePath();
        // A failed check inside verifyInStep() returns only from that helper, so the test runs on.
        // Later steps then print their warning as well; the first one printed names the write that
        // broke things.
        const auto step = [&](const char* what, const std::function<void()>& write) {
            write();
            verifyInStep(store, file);
            if (QTest::currentTestFailed()) qWarning("after: %s", what);
        };
        Document a = sheet("a", "Biology", 3, 1), b = sheet("b", "Biology", 2, 0), c = sheet("c", "Art", 1, 1);
        step("put", [&] {
            for (Document* d : {&a, &b, &c}) store.putDoc(*d);
        });
        step("put again, changed", [&] {
            a.title = QStringLiteral("Renamed sheet");
            a.pages[0].objects.removeLast();
            store.putDoc(a);
        });
        step("soft delete", [&] { store.softDeleteDoc("c"); });
        step("restore", [&] { store.restoreDoc("c"); });
        step("purge", [&] {
            store.softDeleteDoc("c");
            store.purgeDoc("c");
        });
        step("expiry purge", [&] {
            Document old = sheet("old", "Art", 0, 0);
            old.deletedAt = 1;
            store.putDoc(old);
            QCOMPARE(store.purgeExpiredDocs(), 1);
        });
        // The subject name is part of the search text, so a rename has to reach the index entries
        // of a and b: the new name finds both, the old one neither.
        step("rename subject", [&] { store.renameCategory(categoryId(store, "Biology"), "Life science"); });
        QCOMPARE(found(store, "life sci"), (QSet<QString>{"a", "b"}));
        QCOMPARE(found(store, "biology"), QSet<QString>());
        step("lock", [&] { store.lockCategory(categoryId(store, "Life science"), PASSWORD); });
        for (const DocSummary& s : store.listSummaries()) {
            QVERIFY(s.locked);
            // For a this sum was 2 + 1 + 1 = 4 before the lock.
            QCOMPARE(s.answeredCount + s.wrongCount + s.pageCount, 0); // nothing about the pages in the clear
        }
        QCOMPARE(found(store, "renamed"), QSet<QString>{"a"}); // titles stay searchable
        // The pages of b can be read and extended here although its subject is locked; the save
        // has to leave record and summary agreeing again.
        step("save while locked", [&] {
            Document open = *store.getDocForOpening("b");
            open.pages[0].objects.append(makeTextObject(1, 1, 10, {11, QStringLiteral("more")}));
            store.saveDocRespectingLock(open);
        });
        step("remove lock", [&] {
            const QString id = categoryId(store, "Life science");
            store.removeCategoryLock(id, *store.unlockCategory(id, PASSWORD));
        });
        QCOMPARE(store.listSummaries().size(), 2);
        for (const DocSummary& s : store.listSummaries()) QVERIFY(!s.locked && s.pageCount == 1);
        step("delete subject", [&] { store.deleteCategory(categoryId(store, "Life science")); });
        QCOMPARE(found(store, "unsorted"), (QSet<QString>{"a", "b"}));
    }

    // A write refused half-way, by either table, leaves both as they were.
    void aRefusedWriteChangesNeitherTable_data() {
        QTest::addColumn<QString>("refusing");
        // Taking the tables in turn covers both orders of writing: whichever the store writes
        // second, the first write has to be undone.
        QTest::newRow("the summary refuses") << "doc_summaries";
        QTest::newRow("the record refuses") << "docs";
    }
    void aRefusedWriteChangesNeitherTable() {
        QFETCH(QString, refusing);
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document d = sheet("d", "Art", 1, 0);
        store.putDoc(d);
        {
            // The trigger goes in after d was stored, so the first put passes and the update of
            // the same id is refused. It lives in the file, so it outlasts this connection.
            SQLite::Database db(store.databasePath().toStdString(), SQLite::OPEN_READWRITE);
            db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON " + refusing.toStdString() +
                    " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        Document changed = d;
        changed.title = QStringLiteral("Changed");
        QVERIFY_THROWS_EXCEPTION(StoreError, store.putDoc(changed));
        QCOMPARE(store.getDoc("d")->title, d.title);
        QCOMPARE(store.listSummaries().value(0).title, d.title);
        QCOMPARE(store.searchDocs("changed"), QSet<qint64>());
    }
};

QTEST_GUILESS_MAIN(SummariesTest)
#include "tst_summaries.moc"
