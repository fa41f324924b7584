// Filing through the sorting dialog's rules: subjects, titles, due dates, colours, learning and locks.
#include "importing/filing.h"
#include "model/catalogues.h"
#include "model/category.h"
#include "store/document_store.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>

using namespace wn;

namespace {

// The tests look for zorblat among the learnt words, and one trigger matches on it, so the file
// name has to keep it. The due date is set so that a filing that offers no date can be seen to
// leave it alone.
Document sampleDoc(const QString& id, const QString& category = UNSORTED) {
    NewDocument args;
    args.id = id;
    args.name = QStringLiteral("zorblat quenmire notes.pdf");
    args.pages = {makePdfPage(1, 595, 842, 0), makePdfPage(2, 595, 842, 1)};
    Document doc = makeDocument(args);
    doc.category = category;
    doc.dueOn = QStringLiteral("2026-01-10");
    return doc;
}

// Compares exactly, letter case included, and gives nullopt for an unknown name. Callers that
// dereference the result at once rely on the subject being in the store.
std::optional<Category> subjectNamed(DocumentStore& store, const QString& name) {
    for (const Category& c : store.listCategories())
        if (c.name == name) return c;
    return std::nullopt;
}

} // namespace

// Runs fileDocument against a real store in a temporary folder, then reads the result back from
// the store instead of relying on the record in hand. The document is stored before it is filed.
// The last argument is a hook that is asked to open a closed subject; tests without locked
// subjects pass an empty one.
class TestFiling : public QObject {
    Q_OBJECT
  private slots:
    void filesAndLearns_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("isNew");
        // Three cases have to be told apart: null keeps the stored date, an empty string removes
        // it and a date replaces it.
        QTest::addColumn<QVariant>("dueOn"); // null: the dialog offers no date
        QTest::addColumn<QString>("wantTitle");
        QTest::addColumn<QString>("wantColour");
        QTest::addColumn<QVariant>("wantDue");
        const QVariant none;
        QTest::newRow("existing subject, no colour") << "Volcano sheet"
                                                     << "Geography"
                                                     << "" << false << none << "Volcano sheet"
                                                     << "teal" << QVariant("2026-01-10");
        // The document keeps the title it had, here its file name without the extension, and the
        // empty date clears 2026-01-10.
        QTest::newRow("empty title keeps the old one, recolour")
            << ""
            << "Geography"
            << "rose" << false << QVariant("") << "zorblat quenmire notes"
            << "rose" << none;
        // The spaces around the typed name are trimmed before the subject is made, so it is found
        // again as Earth Club.
        QTest::newRow("new subject without colour is slate")
            << "Volcanoes"
            << "  Earth Club "
            << "" << true << QVariant("2026-02-01") << "Volcanoes"
            << "slate" << QVariant("2026-02-01");
        QTest::newRow("new subject with colour") << "V"
                                                 << "Earth Club"
                                                 << "amber" << true << none << "V"
                                                 << "amber" << QVariant("2026-01-10");
    }
    void filesAndLearns() {
        QFETCH(QString, title);
        QFETCH(QString, category);
        QFETCH(QString, colour);
        QFETCH(bool, isNew);
        QFETCH(QVariant, dueOn);
        QFETCH(QString, wantTitle);
        QFETCH(QString, wantColour);
        QFETCH(QVariant, wantDue);
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        if (!isNew) { // make the subject's starting colour known
            // The dereference needs the subject to exist, so a row with isNew false has to name
            // one that a fresh store lists.
            Category geo = *subjectNamed(store, category);
            // With no colour chosen, teal has to survive the filing; with rose chosen, it has to
            // give way.
            geo.colour = QStringLiteral("teal");
            store.putCategory(geo);
        }
        Document doc = sampleDoc(QStringLiteral("d1"));
        store.putDoc(doc);
        FilingResult r{title, category, colour, isNew, {}};
        // Left untouched for a null column, so that no offer stays distinct from the empty string
        // that clears the date.
        if (!dueOn.isNull()) r.dueOn = dueOn.toString();
        QVERIFY(fileDocument(store, doc, r, {}));

        const Document stored = *store.getDoc(QStringLiteral("d1"));
        const QString name = category.trimmed();
        QCOMPARE(stored.title, wantTitle);
        QCOMPARE(stored.category, name);
        // Filing by hand marks the subject as a person's choice; an import that files on its own
        // guess leaves this flag false.
        QVERIFY(stored.categoryLocked);
        // QCOMPARE leaves the test on a mismatch, so the dereference on the next line is reached
        // only when a date is there.
        QCOMPARE(stored.dueOn.has_value(), !wantDue.isNull());
        if (!wantDue.isNull()) QCOMPARE(*stored.dueOn, wantDue.toString());
        QCOMPARE(subjectNamed(store, name)->colour, wantColour);
        // The row titled V expects zorblat too, so a new title does not stop the words of the
        // original name from being learnt.
        QVERIFY(store.learnedMap().value(name).contains(QStringLiteral("zorblat")));
    }

    // A new subject typed in another letter case is the existing subject, not a second one.
    void newSubjectMatchingAnExistingName() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        const int before = store.listCategories().size();
        Document doc = sampleDoc(QStringLiteral("d1"));
        store.putDoc(doc);
        // isNew is true although Geography exists, so the match has to be made inside
        // fileDocument. The document then takes the existing spelling, not the typed one.
        QVERIFY(fileDocument(store, doc, {QString(), QStringLiteral("geography"), QString(), true, {}}, {}));
        QCOMPARE(store.listCategories().size(), before);
        QCOMPARE(store.getDoc(QStringLiteral("d1"))->category, QStringLiteral("Geography"));
    }

    // Filing is all or nothing: a write that fails part-way leaves the store, and the caller's record, as they
    // were. The failure is a trigger in the database file, refusing one of the writes.
    void failurePartWayChangesNothing_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("isNew");
        QTest::newRow("document write, after the new subject")
            << "BEFORE INSERT ON docs WHEN NEW.category = 'Earth Club'" << "Earth Club" << true;
        // The recolour writes Geography without zorblat in its JSON and passes. The later write
        // that adds the learnt words is refused, so the document and the colour both have to be
        // put back.
        QTest::newRow("learnt words, after the document and the recolour")
            << "BEFORE INSERT ON categories WHEN NEW.json LIKE '%zorblat%'" << "Geography" << false;
    }
    void failurePartWayChangesNothing() {
        QFETCH(QString, trigger);
        QFETCH(QString, subject);
        QFETCH(bool, isNew);
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        Document doc = sampleDoc(QStringLiteral("d1"));
        store.putDoc(doc);
        const QVector<Category> subjectsBefore = store.listCategories();
        const Document storedBefore = *store.getDoc(QStringLiteral("d1"));
        {
            // A second connection adds the trigger to the same database file once the set-up is
            // written. The block closes it before filing starts, so it can hold no lock on the
            // file by then.
            SQLite::Database db(store.databasePath().toStdString(), SQLite::OPEN_READWRITE);
            // RAISE(ABORT) undoes only the statement that met it and keeps the earlier writes of
            // an open transaction, so taking those back is left to a rollback of the whole filing.
            db.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(trigger)
                        .toStdString());
        }
        // This copy shows whether fileDocument altered the record it was handed before the write
        // failed.
        const Document callerBefore = doc;
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 fileDocument(store, doc, {QStringLiteral("Renamed"), subject, QStringLiteral("rose"),
                                                           isNew, QString()},
                                              {}));
        QCOMPARE(doc.toJson(), callerBefore.toJson());
        QCOMPARE(store.getDoc(QStringLiteral("d1"))->toJson(), storedBefore.toJson());
        // The count catches an Earth Club left behind; the loop after it catches a rose colour
        // left on a subject that was there before.
        QCOMPARE(store.listCategories().size(), subjectsBefore.size());
        for (const Category& c : subjectsBefore)
            QCOMPARE(subjectNamed(store, c.name)->toJson(), c.toJson());
        // Earth Club has no entry in the map, where value gives an empty default, so the check
        // works for both rows.
        QVERIFY(!store.learnedMap().value(subject).contains(QStringLiteral("zorblat")));
    }

    // Moving between subjects never leaves pages bound to a key their new subject does not hold.
    void refilingAcrossLocks_data() {
        QTest::addColumn<bool>("fromLocked");
        QTest::addColumn<bool>("toLocked");
        QTest::addColumn<bool>("answerPasswords");
        // One question for each locked subject involved: locked to locked needs the old key to
        // read the pages and the new one to write them, which makes 2. A refusal ends the filing
        // at the first question.
        QTest::addColumn<int>("wantAsked");
        QTest::newRow("locked to plain") << true << false << true << 1;
        QTest::newRow("plain to locked") << false << true << true << 1;
        QTest::newRow("locked to locked") << true << true << true << 2;
        QTest::newRow("cancelled") << true << false << false << 1;
    }
    void refilingAcrossLocks() {
        QFETCH(bool, fromLocked);
        QFETCH(bool, toLocked);
        QFETCH(bool, answerPasswords);
        QFETCH(int, wantAsked);
        QTemporaryDir dir;
        const QString from = QStringLiteral("Biology"), to = QStringLiteral("Chemistry");
        QVector<Page> pages;
        {
            DocumentStore first(dir.path());
            Document doc = sampleDoc(QStringLiteral("d1"), from);
            first.putDoc(doc);
            // Taken before any lock, because the stored record of a locked subject holds its pages
            // only as cipher text.
            pages = doc.pages;
            if (fromLocked) first.lockCategory(subjectNamed(first, from)->id, QStringLiteral("old pass"));
            if (toLocked) first.lockCategory(subjectNamed(first, to)->id, QStringLiteral("new pass"));
        }
        DocumentStore store(dir.path()); // a new run: every subject closed
        Document doc = *store.getDoc(QStringLiteral("d1"));
        const Document before = doc;
        int asked = 0;
        // Returns whether the subject is open now; false stands for a cancelled password dialog.
        // It has to unlock the same store object that fileDocument is working on, since each store
        // starts with its subjects closed.
        auto hook = [&](const Category& subject) {
            ++asked;
            if (!answerPasswords) return false;
            const QString pass =
                subject.name == from ? QStringLiteral("old pass") : QStringLiteral("new pass");
            return store.unlockCategory(subject.id, pass).has_value();
        };
        const bool filed = fileDocument(store, doc, {QString(), to, QString(), false, {}}, hook);
        QCOMPARE(asked, wantAsked);
        QCOMPARE(filed, answerPasswords);
        // getDoc gives the record as stored, with locked pages still encrypted, while
        // getDocForOpening further down gives them readable.
        const Document raw = *store.getDoc(QStringLiteral("d1"));
        if (!filed) {
            QCOMPARE(raw.category, before.category);
            // The cancelled row starts from a locked subject, so a cipher is present. The same
            // cipher text shows that the pages were not encrypted afresh.
            QCOMPARE(raw.pagesCipher->cipher, before.pagesCipher->cipher);
            return;
        }
        QCOMPARE(raw.category, to);
        QCOMPARE(raw.locked, toLocked);
        // Pages are held in one form at a time: a cipher with an empty page list under a locked
        // subject, or plain pages and no cipher.
        QCOMPARE(raw.pagesCipher.has_value(), toLocked);
        QCOMPARE(raw.pages.isEmpty(), toLocked);
        // Readable with the new subject's key alone, in a later run.
        DocumentStore later(dir.path());
        if (toLocked) QVERIFY(later.unlockCategory(subjectNamed(later, to)->id, QStringLiteral("new pass")));
        const Document open = *later.getDocForOpening(QStringLiteral("d1"));
        QCOMPARE(pagesToJson(open.pages), pagesToJson(pages));
    }
};

QTEST_GUILESS_MAIN(TestFiling)
#include "tst_filing.moc"
