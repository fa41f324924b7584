// Documents, thumbnails and assets: soft delete, purge, sweep, and writes that fail leaving data as it was.
#include "model/catalogues.h"
#include "model/ids.h"
#include "model/readers.h"
#include "store/document_store.h"

#include <QTemporaryDir>
#include <QtTest>
#include <SQLiteCpp/Database.h>

using namespace wn;

// Milliseconds in a day. The 64-bit type matters: 29 days are 2,505,600,000 ms, more than a 32-bit
// int holds, and multiplying an int age by this constant widens it first.
static constexpr qint64 DAY = 86'400'000;

// A test that needs a store opens it on a temporary folder of its own, declared before the store.
// Destruction runs in reverse, so the store closes its files before the folder is removed, and no
// test sees another's data.
class TestDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Stores a one-page document whose id also serves as its file name, so tests can search for it
    // by id. putDoc stamps the object it is given, so the returned copy carries the stored
    // updatedAt.
    Document stored(DocumentStore& store, const QString& id) {
        Document d = makeDocument({id, id + ".pdf", {}, 10, id, {}, {makePdfPage(1, 595.28, 841.89, 0)}});
        store.putDoc(d);
        return d;
    }

    // The blob starts with a zero byte, so its length is given explicitly; without it QByteArray
    // would stop at that byte and hold nothing. The id is not set here, and callers read it after
    // putAsset.
    static Asset asset(const QString& docId, const QString& name) {
        Asset a;
        a.docId = docId;
        a.blob = QByteArray("\x00\x01bytes", 7);
        a.mime = "image/jpeg";
        a.name = name;
        return a;
    }

private slots:
    void init() { QVERIFY(dir.isValid()); }

    void hashIsLowerCaseSha256() {
        QCOMPARE(hashBytes("abc"), QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }

    void putAndGet() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        QVERIFY(!store.getDoc("never-stored"));
        Document doc = makeDocument({"abc", "a.pdf", {}, 1, "abc", {}, {}});
        doc.updatedAt = 5;
        store.putDoc(doc);
        // The 5 set above is overwritten: putDoc stamps the time of the write into the caller's
        // object, which is why the JSON comparison below can match in full.
        QVERIFY(doc.updatedAt > 5);
        const auto back = store.getDoc("abc");
        QVERIFY(back);
        QCOMPARE(back->toJson(), doc.toJson());
    }

    void softDeleteRestoreAndPurge() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        stored(store, "live");
        Document gone = stored(store, "gone");
        store.softDeleteDoc("gone");
        const qint64 first = *store.getDoc("gone")->deletedAt;
        // Soft deletion is not an edit, so updatedAt stays as putDoc left it.
        QCOMPARE(store.getDoc("gone")->updatedAt, gone.updatedAt);
        // Times are in milliseconds. Without this pause a second delete that overwrote the time
        // could write the same value and go unnoticed.
        QTest::qWait(2);
        store.softDeleteDoc("gone"); // a second delete keeps the first time
        QCOMPARE(*store.getDoc("gone")->deletedAt, first);
        // Deleting an unknown id neither throws nor creates a record, as the counts below confirm.
        store.softDeleteDoc("missing");
        QCOMPARE(store.listDocs().size(), 1);
        QCOMPARE(store.listDocs()[0].id, QString("live"));
        QCOMPARE(store.listDeletedDocs().size(), 1);
        QCOMPARE(store.listDeletedDocs()[0].id, QString("gone"));

        store.restoreDoc("live"); // not deleted: written with deletedAt null
        QVERIFY(!store.getDoc("live")->deletedAt);
        store.restoreDoc("gone");
        QCOMPARE(store.listDocs().size(), 2);
    }

    void purgeExpiredRemovesDocumentThumbnailAndAssets() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        // The two ages lie on either side of the limit: 29 days must survive the purge and 31 must
        // not.
        for (auto [id, age] : {std::pair{"recent", 29}, {"old", 31}}) {
            Document doc = stored(store, id);
            // softDeleteDoc would stamp the present time, so the backdated time is written through
            // putDoc.
            doc.deletedAt = nowMs() - age * DAY;
            store.putDoc(doc);
            store.putThumb(id, "data:image/jpeg;base64,AA==");
            Asset a = asset(id, "p.jpg");
            store.putAsset(a);
        }
        Asset other = asset("recent", "q.jpg");
        store.putAsset(other);

        QCOMPARE(store.purgeExpiredDocs(), 1);
        QVERIFY(!store.getDoc("old"));
        QVERIFY(!store.getThumb("old"));
        QVERIFY(store.getDoc("recent"));
        QVERIFY(store.getThumb("recent"));
        QVERIFY(store.getAsset(other.id));
        QCOMPARE(store.searchDocs("old"), QSet<qint64>()); // its summary and index entry went with it
        QCOMPARE(store.searchDocs("recent").size(), 1);
        // A second purge finds nothing left and returns 0, as the result counts documents removed
        // by this call.
        QCOMPARE(store.purgeExpiredDocs(), 0);
    }

    void sweepKeepsEverythingTheDocumentReferences() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        // The assets start without an owner because the document is built from their ids and so
        // has to come after them.
        Asset photo = asset({}, "scan.jpg"), copy = asset({}, "w.pdf"), pic = asset({}, "a.png"),
              erased = asset({}, "b.png");
        // The list holds pointers so that putAsset works on the four originals, whose ids are used
        // below.
        for (Asset* a : {&photo, &copy, &pic, &erased}) store.putAsset(*a);
        Document doc = makeScanDocument("S", photo.id);
        doc.source->assetId = copy.id;
        // Photo, copy and pic are now referenced in three different ways: as the scan, as the
        // source file and as an image on the page. A reference missed by referencedAssetIds would
        // lose that asset in the sweep.
        doc.pages[0].objects.append(makeImageObject(1, 1, 1, 1, pic.id));
        // The sweep works on one document's assets, so the four are stored again under its id;
        // otherwise the unreferenced one would not be found.
        for (Asset* a : {&photo, &copy, &pic, &erased}) {
            a->docId = doc.id;
            store.putAsset(*a);
        }
        QCOMPARE(store.sweepAssets(doc.id, referencedAssetIds(doc)), 1);
        QVERIFY(!store.getAsset(erased.id));
        for (Asset* a : {&photo, &copy, &pic}) QVERIFY(store.getAsset(a->id));
        QCOMPARE(store.getAsset(photo.id)->blob, photo.blob);
        QCOMPARE(store.sweepAssets(doc.id, referencedAssetIds(doc)), 0);
    }

    void failedWritesLeaveDataAsItWas() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        Document doc = stored(store, "kept");
        store.putThumb("kept", "data:x");
        Asset a = asset("kept", "p.jpg");
        store.putAsset(a);
        // One millisecond after the epoch is long past the limit, so the purge of expired
        // documents at the end will pick this one.
        doc.deletedAt = 1;
        store.putDoc(doc);
        {
            // Another writer's rule makes deleting assets fail half-way through the purge.
            SQLite::Database raw(store.databasePath().toStdString(), SQLite::OPEN_READWRITE);
            // Triggers are part of the database file, so they still act on the store's own
            // connection after this one closes. RAISE(ABORT) turns the statement into an error.
            raw.exec("CREATE TRIGGER no_asset_delete BEFORE DELETE ON assets BEGIN SELECT RAISE(ABORT, 'refused'); END");
            raw.exec("CREATE TRIGGER no_doc_write BEFORE UPDATE ON docs BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        // The document, thumbnail and asset must all survive, whatever order the purge deletes
        // them in, so the deletions have to share one transaction.
        QVERIFY_THROWS_EXCEPTION(StoreError, store.purgeDoc("kept"));
        QVERIFY(store.getDoc("kept"));
        QVERIFY(store.getThumb("kept"));
        QVERIFY(store.getAsset(a.id));

        const qint64 before = doc.updatedAt;
        doc.title = "changed";
        QVERIFY_THROWS_EXCEPTION(StoreError, store.putDoc(doc));
        QCOMPARE(doc.updatedAt, before); // not stamped by a write that did not happen
        QCOMPARE(store.getDoc("kept")->title, QString("kept"));
        QVERIFY_THROWS_EXCEPTION(StoreError, store.purgeExpiredDocs());
    }

    void unopenableStoreFailsEveryOperation() {
        QTemporaryDir d;
        QFile blocker(d.filePath("file"));
        // Opening for writing creates the file, which then occupies the path the store would need
        // as a folder.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        DocumentStore store(d.filePath("file")); // a file where the folder should be
        QVERIFY_THROWS_EXCEPTION(StoreError, store.listDocs());
        QVERIFY_THROWS_EXCEPTION(StoreError, store.getSettings());
        // The constructor does not throw and the failure surfaces on use. This call reports it as
        // false where the reads above throw.
        QVERIFY(!store.requestPersistence());
    }
};

QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
