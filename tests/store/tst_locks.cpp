// Locked subjects in the store: locking, restarts, saves, removal, and all-or-nothing interruption.
#include "crypto/crypto.h"
#include "reference.h"
#include "store/document_store.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <SQLiteCpp/Database.h>

using namespace wn;

// Long and unusual on purpose: one test searches the store's files for these bytes, and a common
// word might turn up there by chance.
static const QString PASSWORD = QStringLiteral("Tr0ub4dor&3-unique");

// The answer becomes the first object of the first page, where firstAnswer looks for it. The
// category is a plain name and must match a stored subject for locking to reach the document.
static Document answered(const QString& id, const QString& category, const QString& answer) {
    Document d = makeDocument({id, id + ".pdf", {}, 1, id, {}, {makePdfPage(1, 595.28, 841.89, 0)}});
    d.category = category;
    d.pages[0].objects.append(makeTextObject(50, 700, 200, {11, answer}));
    return d;
}

// An unknown name gives an empty string.
static QString categoryId(DocumentStore& store, const QString& name) {
    for (const Category& c : store.listCategories())
        if (c.name == name) return c.id;
    return {};
}

// value(0) returns a default object when the list is empty, so a sealed document, which has no
// pages, gives an empty answer instead of a failed index.
static QString firstAnswer(const Document& d) { return d.pages.value(0).objects.value(0).text; }

// A test fills a store, locks Biology and then looks at the documents in two ways: getDoc shows
// the record as stored, and getDocForOpening decrypts it. A restart is played by closing one store
// and opening another on the same folder, since keys live in the memory of a store while locks are
// kept on disk.
class TestLocks : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Id of Biology in the store last passed to fill. It stays valid for a later store on the same
    // folder, because the subjects are stored there, but not for another folder.
    QString bio;

    // Three Biology documents with answers, and one History document.
    void fill(DocumentStore& store) {
        for (int i = 1; i <= 3; ++i) {
            Document d = answered(QString("bio%1").arg(i), "Biology", QString("mitochondria answer %1").arg(i));
            store.putDoc(d);
        }
        Document h = answered("hist", "History", "Treaty of Pangkor");
        store.putDoc(h);
        bio = categoryId(store, "Biology");
    }

private slots:
    void lockingEncryptsEveryDocumentOfTheSubject() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        fill(store);
        store.lockCategory(bio, PASSWORD);
        // Locking leaves the subject open for this run, so the user need not type the password
        // again at once.
        QVERIFY(store.isCategoryUnlocked(bio));
        QSet<QString> ivs;
        for (int i = 1; i <= 3; ++i) {
            const Document raw = *store.getDoc(QString("bio%1").arg(i));
            // The stored form is the locked flag, no plain pages, and an envelope in pagesCipher.
            QVERIFY(raw.locked);
            QVERIFY(raw.pages.isEmpty());
            ivs.insert(raw.pagesCipher->iv);
            QCOMPARE(firstAnswer(*store.getDocForOpening(raw.id)), QString("mitochondria answer %1").arg(i));
        }
        // Three different IVs for three documents: one key encrypts them all, so an IV must not be
        // used twice.
        QCOMPARE(ivs.size(), 3);
        // Locking one subject leaves documents of the others in plain form.
        QVERIFY(!store.getDoc("hist")->locked);
        QVERIFY_THROWS_EXCEPTION(StoreError, store.lockCategory(bio, "again")); // already locked
        QVERIFY_THROWS_EXCEPTION(StoreError, store.lockCategory("no-such-id", PASSWORD));
    }

    void aRestartAsksForThePassword() {
        QTemporaryDir d;
        {
            DocumentStore first(d.path());
            fill(first);
            first.lockCategory(bio, PASSWORD);
        }
        DocumentStore store(d.path()); // a new run: no keys in memory
        QVERIFY(!store.isCategoryUnlocked(bio));
        try {
            store.getDocForOpening("bio2");
            // QFAIL records the failure and leaves the test, so a call that wrongly succeeds
            // cannot pass as if it had thrown.
            QFAIL("a locked document opened without its password");
        } catch (const LockedCategoryError& e) {
            QCOMPARE(QString(e.what()), QString("\"Biology\" is locked."));
            // The error carries the id and name of the subject, so a caller can ask for the right
            // password without looking the document up.
            QCOMPARE(e.categoryId, std::optional<QString>(bio));
            QCOMPARE(e.categoryName, QString("Biology"));
        }
        // A wrong password is an expected answer and gives false, not an exception.
        QVERIFY(!store.unlockCategory(bio, "wrong"));
        // False is also the answer for a subject without a lock, so the result alone does not tell
        // a wrong password from nothing to unlock.
        QVERIFY(!store.unlockCategory(categoryId(store, "History"), PASSWORD)); // no lock
        QVERIFY(!store.isCategoryUnlocked(bio));
        QVERIFY(store.unlockCategory(bio, PASSWORD));
        for (int i = 1; i <= 3; ++i) QVERIFY(!firstAnswer(*store.getDocForOpening(QString("bio%1").arg(i))).isEmpty());
        QCOMPARE(firstAnswer(*store.getDocForOpening("hist")), QString("Treaty of Pangkor"));
    }

    void savesEncryptAfreshAndNeverWithoutTheKey() {
        QTemporaryDir d;
        {
            DocumentStore first(d.path());
            fill(first);
            first.lockCategory(bio, PASSWORD);
            Document open = *first.getDocForOpening("bio1");
            first.saveDocRespectingLock(open);
            const Envelope one = *first.getDoc("bio1")->pagesCipher;
            first.saveDocRespectingLock(open);
            const Envelope two = *first.getDoc("bio1")->pagesCipher;
            // The same content saved twice must give two different envelopes, which shows that an
            // IV is not carried over from the previous save.
            QVERIFY(!(one == two));
            QCOMPARE(firstAnswer(open), QString("mitochondria answer 1")); // the editor keeps its plain pages
            QVERIFY(first.getDoc("bio1")->pages.isEmpty());
            QCOMPARE(firstAnswer(*first.getDocForOpening("bio1")), QString("mitochondria answer 1"));
        }
        DocumentStore store(d.path());
        const QJsonObject before = store.getDoc("bio3")->toJson();
        // This copy has plain pages and claims to be locked. Without the key they can be neither
        // encrypted nor stored as they are, so the save must throw and leave the record as it was.
        Document edited = answered("bio3", "Biology", "changed while closed");
        edited.locked = true;
        QVERIFY_THROWS_EXCEPTION(LockedCategoryError, store.saveDocRespectingLock(edited));
        QCOMPARE(store.getDoc("bio3")->toJson(), before);
    }

    void removingTheLock() {
        QTemporaryDir d;
        {
            DocumentStore first(d.path());
            fill(first);
            first.lockCategory(bio, PASSWORD);
            // The removal has to decrypt soft-deleted documents as well. Once the lock and its
            // salt are gone, the key could not be derived again for a document restored later.
            first.softDeleteDoc("bio2"); // deleted after locking, restored after removal
        }
        DocumentStore store(d.path());
        const QJsonObject before = store.getDoc("bio1")->toJson();
        try {
            store.removeCategoryLockForUnlockedSession(bio);
            QFAIL("removed a lock that was never unlocked in this run");
        } catch (const StoreError& e) {
            QCOMPARE(QString(e.what()), QString("This subject needs to be unlocked first."));
        }
        // The refusal comes before any write, so the stored record is the same to the last field.
        QCOMPARE(store.getDoc("bio1")->toJson(), before);

        store.unlockCategory(bio, PASSWORD);
        store.removeCategoryLockForUnlockedSession(bio);
        // With the lock gone there is nothing to be unlocked, so this is false although the
        // documents can now be read freely.
        QVERIFY(!store.isCategoryUnlocked(bio));
        for (const Category& c : store.listCategories()) QVERIFY(!c.lock);
        store.restoreDoc("bio2");
        for (const char* id : {"bio1", "bio2", "bio3"}) {
            const Document doc = *store.getDoc(id);
            QVERIFY(!doc.locked);
            QVERIFY(!doc.pagesCipher);
            // Checks the deleted and restored bio2 together with the other two: an empty answer
            // would mean its pages were lost in the removal.
            QVERIFY(!firstAnswer(doc).isEmpty());
        }
    }

    void subjectsWithTheSamePasswordHaveUnrelatedKeys() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        fill(store);
        const QString hist = categoryId(store, "History");
        const CategoryKey bioKey = store.lockCategory(bio, PASSWORD);
        store.lockCategory(hist, PASSWORD);
        QVector<QString> salts;
        for (const Category& c : store.listCategories())
            if (c.lock) salts.append(c.lock->salt);
        QCOMPARE(salts.size(), 2);
        // The key is derived from password and salt, so different salts give unrelated keys for
        // the same password.
        QVERIFY(salts[0] != salts[1]);
        // Decrypting with the wrong key is detected and throws; it does not return garbage as
        // pages.
        QVERIFY_THROWS_EXCEPTION(DecryptionError, decryptPages(bioKey, *store.getDoc("hist")->pagesCipher));
    }

    void noSecretOrAnswerReachesTheFile() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        fill(store); // the answers were stored in plain text before the lock
        store.lockCategory(bio, PASSWORD);
        Document open = *store.getDocForOpening("bio1");
        // Text first typed while the subject is open has never been stored in plain form, unlike
        // the answers from fill, so the two cover different ways of leaking.
        open.pages[0].objects.append(makeTextObject(1, 1, 1, {11, "added while open"}));
        store.saveDocRespectingLock(open);
        // Biology is the one locked subject here, so the loop finds a single salt.
        QString salt;
        for (const Category& c : store.listCategories())
            if (c.lock) salt = c.lock->salt;

        // Every file of the store as it lies on disk while the program runs (database, log, index).
        QByteArray bytes;
        // The store is still open, so a log beside the database is read too. Plain answers written
        // before the lock must be gone from there and from freed database pages, not just from the
        // current rows.
        QDirIterator files(d.path(), QDir::Files);
        while (files.hasNext()) {
            QFile f(files.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes += f.readAll();
        }
        QVERIFY(bytes.contains("Treaty of Pangkor")); // the scan does see plain text where there is some
        // Derives the key apart from the store, since the test needs its bytes to search for them
        // raw, in Base64 and in hex.
        const QByteArray key = reference::deriveKey(PASSWORD, salt);
        for (const QByteArray& secret : {PASSWORD.toUtf8(), QByteArray("mitochondria"), QByteArray("added while open"),
                                         key, key.toBase64(), key.toHex()})
            QVERIFY2(!bytes.contains(secret), secret.constData());
    }

    void anInterruptedLockLeavesTheOldStateWhole() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        fill(store);
        {
            // The storage gives out while the second document is being written.
            SQLite::Database raw(store.databasePath().toStdString(), SQLite::OPEN_READWRITE);
            // The condition lets bio1 be written and stops at bio2. A lock that committed document
            // by document would leave bio1 sealed, and the checks below would see it.
            raw.exec("CREATE TRIGGER full_disk BEFORE UPDATE ON docs WHEN new.id = 'bio2'"
                     " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
        }
        QVERIFY_THROWS_EXCEPTION(StoreError, store.lockCategory(bio, PASSWORD));
        // The key must not be kept in memory either, or the store would treat the subject as open
        // although it has no lock.
        QVERIFY(!store.isCategoryUnlocked(bio));
        for (const Category& c : store.listCategories()) QVERIFY(!c.lock);
        for (const char* id : {"bio1", "bio2", "bio3"}) {
            const Document doc = *store.getDoc(id);
            QVERIFY(!doc.locked);
            QVERIFY(!firstAnswer(doc).isEmpty());
        }

        // The same rule holds when removing a lock: one damaged document stops the removal whole.
        {
            SQLite::Database raw(store.databasePath().toStdString(), SQLite::OPEN_READWRITE);
            // The trigger is stored in the database and would stop the next lock as well, so it
            // goes first.
            raw.exec("DROP TRIGGER full_disk");
        }
        const CategoryKey key = store.lockCategory(bio, PASSWORD);
        Document damaged = *store.getDoc("bio3");
        // Changing the first four characters of the ciphertext is enough to make decryption throw,
        // so bio3 stands for a damaged record.
        damaged.pagesCipher->cipher = damaged.pagesCipher->cipher.replace(0, 4, "AAAA");
        store.putDoc(damaged);
        QVERIFY_THROWS_EXCEPTION(DecryptionError, store.removeCategoryLock(bio, key));
        // bio1 is intact and could have been decrypted, yet it must stay sealed: with part of the
        // documents plain and the lock still set, the subject would be in a mixed state.
        QVERIFY(store.getDoc("bio1")->locked);
        bool stillLocked = false;
        // Collects the answer over the whole list, as the position of Biology does not matter
        // here.
        for (const Category& c : store.listCategories()) stillLocked |= c.id == bio && c.lock.has_value();
        QVERIFY(stillLocked);
    }

    // A copy of a document read before its subject was locked (an open editor's) is saved encrypted while the
    // subject is open, and refused once it is closed: its pages never reach the file in plain form.
    // Every write of a locked document's bookkeeping, with its subject open or closed, changes only that
    // field: the pages it had still decrypt, whole. A sealed copy (pages only as ciphertext) written back
    // through the editor's save is refused rather than stored as a document without pages.
    void bookkeepingNeverTouchesSealedPages_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("subjectOpen");
        // Seven writes, with the subject open and closed, make 14 rows, each run on a fresh store.
        for (const bool open : {true, false})
            for (const char* write : {"favourite", "sync switch", "handed in", "due day", "synced fingerprint",
                                      "deleted and restored", "sealed copy saved"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(write, open ? "open" : "closed")))
                    << QString::fromLatin1(write) << open;
    }
    void bookkeepingNeverTouchesSealedPages() {
        QFETCH(QString, write);
        QFETCH(bool, subjectOpen);
        QTemporaryDir d;
        {
            DocumentStore first(d.path());
            fill(first);
            // Replaces bio1 by a version with three pages, so that a write which kept just the
            // first page would be noticed.
            Document three = answered("bio1", "Biology", "mitochondria answer 1");
            three.pages.append(makePdfPage(2, 595.28, 841.89, 1));
            three.pages.append(makePdfPage(3, 595.28, 841.89, 2));
            first.putDoc(three);
            first.lockCategory(bio, PASSWORD);
        }
        // A new store holds no keys, so the subject is closed unless the row asks for it to be
        // opened.
        DocumentStore store(d.path());
        if (subjectOpen) QVERIFY(store.unlockCategory(bio, PASSWORD));
        // A true result means the change was applied. QVERIFY inside a lambda leaves the lambda
        // and not the test, but the failure is still recorded.
        const auto stamp = [&](const std::function<void(Document&)>& change) {
            QVERIFY(store.updateDocFields("bio1", change));
        };
        // The row's name selects the write, so one of these conditions holds in each run.
        if (write == "favourite") stamp([](Document& doc) { doc.favourite = true; });
        if (write == "sync switch") stamp([](Document& doc) { doc.sync = true; });
        if (write == "handed in") stamp([](Document& doc) { doc.handedInAt = 42; });
        if (write == "due day") stamp([](Document& doc) { doc.dueOn = QStringLiteral("2027-01-04"); });
        if (write == "synced fingerprint") store.setSyncedFingerprint("bio1", QStringLiteral("abc"));
        if (write == "deleted and restored") {
            store.softDeleteDoc("bio1");
            store.restoreDoc("bio1");
        }
        if (write == "sealed copy saved") {
            Document sealed = *store.getDoc("bio1");
            // Marks the sealed copy, so that a save which got through would show in the stored
            // record. It is refused even with the subject open: the copy has no plain pages, and
            // encrypting that empty list would replace the real ones.
            sealed.handedInAt = 42;
            QVERIFY_THROWS_EXCEPTION(LockedCategoryError, store.saveDocRespectingLock(sealed));
            QVERIFY(!store.getDoc("bio1")->handedInAt);
        }
        // A change of subject needs the pages: it is never a bookkeeping write.
        QVERIFY_THROWS_EXCEPTION(StoreError, store.updateDocFields("bio1", [](Document& doc) {
            doc.category = QStringLiteral("History");
        }));
        QVERIFY(store.getDoc("bio1")->locked);
        // The pages can be checked only with the key, so rows that ran closed unlock now, after
        // the write under test is done.
        if (!subjectOpen) QVERIFY(store.unlockCategory(bio, PASSWORD));
        const Document opened = *store.getDocForOpening("bio1");
        QCOMPARE(opened.pages.size(), 3);
        QCOMPARE(firstAnswer(opened), QString("mitochondria answer 1"));
        QCOMPARE(opened.category, QString("Biology"));
    }

    // The editor's save keeps what the sync pass last recorded as agreed, even from a copy read before it.
    void anEditorSaveKeepsTheSyncBookkeeping() {
        QTemporaryDir d;
        DocumentStore store(d.path());
        fill(store);
        Document open = *store.getDocForOpening("hist");
        // The copy in hand was read before this and lacks the fingerprint. The save has to take
        // the stored value, or it would wipe what the sync has just recorded.
        store.setSyncedFingerprint("hist", QStringLiteral("agreed"));
        open.pages[0].objects[0].text = QStringLiteral("edited");
        store.saveDocRespectingLock(open);
        QCOMPARE(store.getDoc("hist")->syncedFingerprint, std::optional<QString>(QStringLiteral("agreed")));
        // The edit itself must arrive, so the save merges the two and does not simply keep the
        // stored record.
        QCOMPARE(firstAnswer(*store.getDoc("hist")), QStringLiteral("edited"));
    }

    void aCopyReadBeforeTheLockStaysLocked() {
        QTemporaryDir d;
        {
            DocumentStore store(d.path());
            fill(store);
            // Read before the lock, this copy has plain pages and its locked flag is false.
            Document copy = *store.getDoc(QStringLiteral("bio1"));
            store.lockCategory(bio, PASSWORD);
            copy.pages[0].objects[0].text = QStringLiteral("typed while locked");
            // The save must go by the lock of the subject as stored, not by the flag in the copy;
            // trusting the flag would write the pages in plain form.
            store.saveDocRespectingLock(copy);
            const Document raw = *store.getDoc(QStringLiteral("bio1"));
            QVERIFY(raw.locked);
            QVERIFY(raw.pages.isEmpty());
            // Sealing the copy must not lose the typed text, so it is read back through the
            // opening path.
            QCOMPARE(firstAnswer(*store.getDocForOpening(QStringLiteral("bio1"))), QStringLiteral("typed while locked"));
        }
        DocumentStore later(d.path()); // a new run: the subject is closed
        // Again a plain copy with its flag unset, but now there is no key to seal it with, so the
        // same call has to refuse.
        Document stale = answered(QStringLiteral("bio2"), QStringLiteral("Biology"), QStringLiteral("plain"));
        QVERIFY_THROWS_EXCEPTION(LockedCategoryError, later.saveDocRespectingLock(stale));
        // The sealed record is still in place: no plain pages were written before the exception.
        QVERIFY(later.getDoc(QStringLiteral("bio2"))->pages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLocks)
#include "tst_locks.moc"
