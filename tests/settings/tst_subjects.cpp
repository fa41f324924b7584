// Subjects in Settings: adding, renaming, reordering, recolouring and deleting, and locks set, opened and
// removed through the view.
#include "dialogs/colour_swatches.h"
#include "dialogs/password_prompt.h"
#include "settings_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace wn;

// Works the subjects section through its widgets and checks the categories and documents in the
// store after each step. The tests look up a subject's id by name, click "subject-" plus that id
// to unfold its row, and then use the controls inside. A second click folds the row again, which
// matters because the inner controls have the same names for every subject. The lock test goes
// from setting a password, through a relaunch and an unlock, to removing the lock, each stage
// relying on the one before.
static const QString PASSWORD = QStringLiteral("Tr0ub4dor&3");

// The store makes up the ids, so they are found by name. An empty result means there is no such
// subject, which is how the tests check that one is gone.
static QString idOf(DocumentStore& store, const QString& name) {
    for (const Category& c : store.listCategories())
        if (c.name == name) return c.id;
    return {};
}

// Stores a one-page A4 document, 595.28 by 841.89 points, under the subject. Its text contains the
// id, so the lock test can tell that the content came back intact.
static void file(DocumentStore& store, const QString& id, const QString& subject) {
    Document d = makeDocument({id, id + ".pdf", {}, 1, id, {}, {makePdfPage(1, 595.28, 841.89, 0)}});
    d.category = subject;
    d.pages[0].objects.append(makeTextObject(50, 700, 200, {11, "jawapan " + id}));
    store.putDoc(d);
}

class TestSubjects : public QObject {
    Q_OBJECT
  private slots:
    void addRenameMoveRecolourDelete();
    void deletingNeverOrphansADocument_data();
    void deletingNeverOrphansADocument();
    void lockButton_data();
    void lockButton();
    void lockUnlockAndRemoveThroughTheView();
};

void TestSubjects::addRenameMoveRecolourDelete() {
    SettingsFixture f;
    f.open("subjects");
    // The padding must be trimmed, since the subject is then looked up as plain "Seni".
    QTest::keyClicks(f.find<QLineEdit>("newSubjectName"), "  Seni  ");
    f.click("addSubject");
    const QString id = idOf(*f.store, "Seni");
    QVERIFY(!id.isEmpty());
    QCOMPARE(f.hooks, QStringList{"library"});
    f.click("subject-" + id); // unfolds

    auto* name = f.find<QLineEdit>("subjectName");
    QVERIFY(name);
    name->setText("Seni Visual");
    // setText() does not emit editingFinished, which a user causes by pressing Return or leaving
    // the field, so it is emitted by hand.
    emit name->editingFinished();
    f.settle();
    // Renaming must keep the id; the rest of the test goes on using it.
    QCOMPARE(idOf(*f.store, "Seni Visual"), id);

    // The subject's index in the store's own order, or -1 if it is missing. It is worked out
    // afresh on each call, so it follows the moves below.
    const auto position = [&] {
        const QVector<Category> cats = f.store->listCategories();
        for (int i = 0; i < cats.size(); ++i)
            if (cats[i].id == id) return i;
        return -1;
    };
    const int was = position();
    f.click("moveUp");
    QCOMPARE(position(), was - 1);
    f.click("moveDown");
    QCOMPARE(position(), was);

    auto* swatches = f.view->page()->findChild<ColourSwatches*>();
    QVERIFY(swatches);
    swatches->swatch("rose")->click();
    f.settle();
    QCOMPARE(f.store->listCategories()[position()].colour, QString("rose"));
    // The swatches are looked up again instead of using the earlier pointer, which might not
    // outlive a rebuild of the page.
    QCOMPARE(f.view->page()->findChild<ColourSwatches*>()->shown(), QString("rose"));

    f.click("deleteSubject");
    QVERIFY(idOf(*f.store, "Seni Visual").isEmpty());
}

void TestSubjects::deletingNeverOrphansADocument_data() {
    QTest::addColumn<QString>("holding"); // "live", "deleted" or "none"
    QTest::addColumn<bool>("deletable");
    QTest::newRow("a live document") << "live" << false;
    // A document in Recently deleted can still be restored, so it holds on to its subject just as
    // a live one does.
    QTest::newRow("one in Recently deleted") << "deleted" << false;
    QTest::newRow("nothing") << "none" << true;
}

void TestSubjects::deletingNeverOrphansADocument() {
    QFETCH(QString, holding);
    QFETCH(bool, deletable);
    SettingsFixture f;
    const QString id = f.store->createCategory("Drama")->id;
    if (holding != "none") file(*f.store, "doc", "Drama");
    // The document is filed first and then soft-deleted, so it still names Drama while it waits in
    // Recently deleted.
    if (holding == "deleted") f.store->softDeleteDoc("doc");
    f.open("subjects");
    f.click("subject-" + id);
    auto* remove = f.find<QAbstractButton>("deleteSubject");
    QCOMPARE(remove->isEnabled(), deletable);
    QCOMPARE(remove->toolTip(), deletable ? QString() : QString("Move or delete its documents first"));
    // Built-in subjects and "Unsorted" are never offered for deletion.
    f.click("subject-" + id);
    // These subjects have no documents here, so the missing button is due to the subject itself.
    // For Drama the button was there but disabled.
    for (const QString& name : {QString("Biology"), UNSORTED}) {
        f.click("subject-" + idOf(*f.store, name));
        QVERIFY(!f.find<QAbstractButton>("deleteSubject"));
        // Folds the row again, so that the next round cannot find controls belonging to this one.
        f.click("subject-" + idOf(*f.store, name));
    }
}

void TestSubjects::lockButton_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("enabled");
    // Each refused row breaks a single condition: here the passwords match and the box is ticked,
    // but three characters are too few. The last row shows that four are enough.
    QTest::newRow("three characters") << "abc" << "abc" << true << false;
    QTest::newRow("two different") << "abcd" << "abce" << true << false;
    QTest::newRow("unticked") << "abcd" << "abcd" << false << false;
    QTest::newRow("ready") << "abcd" << "abcd" << true << true;
}

void TestSubjects::lockButton() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, ticked);
    QFETCH(bool, enabled);
    SettingsFixture f;
    f.open("subjects");
    f.click("subject-" + idOf(*f.store, "History"));
    // The password fields are reached only after this click, so it has to come before they are
    // filled in.
    f.click("revealLock");
    f.find<QLineEdit>("newPassword")->setText(first);
    f.find<QLineEdit>("confirmPassword")->setText(second);
    f.find<QCheckBox>("lockUnderstood")->setChecked(ticked);
    QCOMPARE(f.find<QAbstractButton>("lockSubject")->isEnabled(), enabled);
}

void TestSubjects::lockUnlockAndRemoveThroughTheView() {
    SettingsFixture f;
    // Filed before the lock is set, so locking has to deal with a document that already exists.
    file(*f.store, "h1", "History");
    const QString history = idOf(*f.store, "History");
    f.open("subjects");
    // "Unsorted" only says it cannot be locked.
    f.click("subject-" + idOf(*f.store, UNSORTED));
    QCOMPARE(f.find<QLabel>("unsortedNote")->text(), QString("\"Unsorted\" can't be locked or removed."));
    QVERIFY(!f.find<QAbstractButton>("revealLock"));
    f.click("subject-" + idOf(*f.store, UNSORTED));

    f.click("subject-" + history);
    f.click("revealLock");
    f.find<QLineEdit>("newPassword")->setText(PASSWORD);
    f.find<QLineEdit>("confirmPassword")->setText(PASSWORD);
    f.find<QCheckBox>("lockUnderstood")->setChecked(true);
    f.click("lockSubject");
    // Setting the lock may finish after the click returns, so the label is waited for.
    QTRY_VERIFY(f.find<QLabel>("lockState"));
    // Compares every subject: History must have a lock and no other subject may have gained one.
    for (const Category& c : f.store->listCategories()) QCOMPARE(bool(c.lock), c.id == history);
    QVERIFY(f.store->getDoc("h1")->locked);
    QVERIFY(f.find<QLabel>("lockState")->text().startsWith("Unlocked for this visit."));
    QVERIFY(f.find<QAbstractButton>("removeLock")); // unlocked during this run

    // The next run: locked, and only unlocking is offered.
    f.relaunch();
    f.open("subjects");
    f.click("subject-" + history);
    QVERIFY(f.find<QLabel>("lockState")->text().startsWith("Locked."));
    QVERIFY(!f.find<QAbstractButton>("removeLock"));
    // The password prompt holds up the click on "unlock" until it is answered. The typing is
    // therefore queued beforehand and runs from the prompt's own event loop.
    QTimer::singleShot(0, [&] {
        // The prompt may sit inside the view's window or be a window of its own, so both places
        // are searched.
        auto* prompt = f.view->window()->findChild<PasswordPrompt*>();
        if (!prompt)
            for (QWidget* w : QApplication::topLevelWidgets())
                if ((prompt = w->findChild<PasswordPrompt*>())) break;
        // A failure here leaves only the lambda, not the test function, but it is still recorded
        // and it stops the null pointer from being used.
        QVERIFY(prompt);
        auto* field = prompt->findChild<QLineEdit*>();
        field->setText(PASSWORD);
        QTest::keyClick(field, Qt::Key_Return);
    });
    f.click("unlock");
    QVERIFY(f.store->isCategoryUnlocked(history));
    QVERIFY(f.find<QAbstractButton>("removeLock"));

    f.click("removeLock");
    QCOMPARE(f.questions.last(), QString("Remove the password from \"History\"? Its documents go back to being "
                                         "ordinary, unencrypted documents."));
    // Removing the lock must also turn the document back into an ordinary one, with its first text
    // object reading as it did before the lock.
    QVERIFY(!f.store->getDoc("h1")->locked);
    QCOMPARE(f.store->getDoc("h1")->pages[0].objects[0].text, QString("jawapan h1"));
    // With the lock gone, the row offers to set one again.
    QVERIFY(f.find<QAbstractButton>("revealLock"));
}

QTEST_MAIN(TestSubjects)
#include "tst_subjects.moc"
