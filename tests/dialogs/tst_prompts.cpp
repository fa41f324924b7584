// The password prompt and the sorting dialog, driven as a user would.
#include "categorise/categorise.h"
#include "dialogs/password_prompt.h"
#include "dialogs/sort_dialog.h"
#include "dialogs/subject_chooser.h"
#include "model/catalogues.h"
#include "store/document_store.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace wn;

// The tests share one data directory, in which initTestCase locks Biology with the password "cell
// wall". Apart from the broken store case, each test opens its own DocumentStore on that
// directory, so what one unlocks does not stay open for the next. The window is really shown and
// active here, because several checks depend on keyboard focus and visibility.
class TestPrompts : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Found once in initTestCase and used by the later tests; it stays valid because they open the
    // same directory.
    QString bioId_;
    QWidget window_;

  private slots:
    void initTestCase() {
        DocumentStore store(dir_.path());
        for (const Category& c : store.listCategories())
            if (c.name == QStringLiteral("Biology")) bioId_ = c.id;
        // The lock has to outlive this store, which is gone when the slot returns; the later tests
        // open new ones.
        store.lockCategory(bioId_, QStringLiteral("cell wall"));
        window_.resize(800, 600);
        window_.show();
        window_.activateWindow();
        // hasFocus is true only in the active window, so the focus checks would fail if the tests
        // ran before activation.
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    void passwordPrompt() {
        DocumentStore store(dir_.path()); // a new run: the subject is closed
        auto* prompt = new PasswordPrompt(store, bioId_, QStringLiteral("Biology"), &window_);
        QSignalSpy finished(prompt, &ModalShell::finished);
        prompt->open();
        auto* field = prompt->findChild<QLineEdit*>(QStringLiteral("passwordField"));
        auto* error = prompt->findChild<QLabel*>(QStringLiteral("passwordError"));
        auto* unlock = prompt->findChild<QPushButton*>(QStringLiteral("passwordUnlock"));
        QCOMPARE(prompt->findChild<QLabel*>(QStringLiteral("modalTitle"))->text(),
                 QStringLiteral("\"Biology\" is locked"));
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(field->hasFocus());

        QTest::keyClick(field, Qt::Key_Return); // empty: nothing happens
        QVERIFY(unlock->isEnabled());
        QCOMPARE(unlock->text(), QStringLiteral("Unlock"));

        // One letter too many, so a check that compared only the start of the password would be
        // caught.
        QTest::keyClicks(field, QStringLiteral("cell walls"));
        QTest::keyClick(field, Qt::Key_Return);
        // Read straight after the key press: the prompt is still busy and its answer comes later
        // through the event loop. That is why the next check waits with QTRY_VERIFY.
        QCOMPARE(unlock->text(), QStringLiteral("Checking…"));
        QVERIFY(!unlock->isEnabled());
        QTRY_VERIFY(unlock->isEnabled());
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Wrong password. Try again."));
        // The field is emptied and keeps the focus, so the next attempt can be typed without
        // clearing the wrong one.
        QVERIFY(field->text().isEmpty());
        QVERIFY(field->hasFocus());
        QVERIFY(prompt->isVisible());
        QCOMPARE(finished.count(), 0);

        QTest::keyClicks(field, QStringLiteral("cell wall"));
        // Uses the button this time, where the wrong password went in with Return, so both ways of
        // submitting are covered.
        unlock->click();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(prompt->key().has_value());
        // Success does two things: the prompt hands out the key, and the store it was given now
        // counts the subject as unlocked.
        QVERIFY(store.isCategoryUnlocked(bioId_));
        delete prompt;
    }

    // A store that cannot be read is not a wrong password: its message shows and the password stays.
    void storeFailureIsNotAWrongPassword() {
        QTemporaryDir dir;
        // An ordinary file is put where the store expects its directory, so reading from it fails
        // even though the password typed below is the right one.
        const QString notADir = dir.filePath(QStringLiteral("data"));
        QFile file(notADir);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        DocumentStore broken(notADir);
        auto* prompt = new PasswordPrompt(broken, bioId_, QStringLiteral("Biology"), &window_);
        prompt->open();
        auto* field = prompt->findChild<QLineEdit*>(QStringLiteral("passwordField"));
        auto* error = prompt->findChild<QLabel*>(QStringLiteral("passwordError"));
        QTest::keyClicks(field, QStringLiteral("cell wall"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(error->isVisible());
        QVERIFY(!error->text().isEmpty());
        QVERIFY(error->text() != WRONG_PASSWORD);
        // The password was not at fault, so it is left in place for another try, unlike after a
        // wrong one.
        QCOMPARE(field->text(), QStringLiteral("cell wall"));
        QVERIFY(!prompt->key());
        delete prompt;
    }

    void escapeGivesNothing() {
        DocumentStore store(dir_.path());
        auto* prompt = new PasswordPrompt(store, bioId_, QStringLiteral("Biology"), &window_);
        QSignalSpy finished(prompt, &ModalShell::finished);
        prompt->open();
        QTest::keyClick(prompt->findChild<QLineEdit*>(QStringLiteral("passwordField")), Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        // Cancelling finishes once with a null value, and the prompt holds no key.
        QVERIFY(finished.at(0).at(0).isNull());
        QVERIFY(!prompt->key());
        delete prompt;
    }

    void sortDialogWording_data() {
        QTest::addColumn<QString>("confidence");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("selected");
        QTest::newRow("high") << "high"
                              << "This looks like Geography"
                              << "rivers.pdf"
                              << "Geography";
        // With low confidence the guess is set aside: Geography is passed in, yet the title asks
        // and the chooser starts at Unsorted.
        QTest::newRow("low") << "low"
                             << "Where should this go?"
                             << "We couldn't tell what rivers.pdf is about."
                             << "Unsorted";
    }
    void sortDialogWording() {
        QFETCH(QString, confidence);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, selected);
        DocumentStore store(dir_.path());
        NewDocument args{QStringLiteral("r1"), QStringLiteral("rivers.pdf"), {}, 10, {}, {}, {}};
        Document doc = makeDocument(args);
        // Built on the stack after the store, so it is destroyed before the store and before
        // window_.
        SortDialog dialog(store, doc, {QStringLiteral("Geography"), confidence}, {}, &window_);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("modalTitle"))->text(), title);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("modalSubtitle"))->text(), subtitle);
        QCOMPARE(dialog.chooser()->subject(), selected);
        // The suggested title is the file name without its ending: "rivers.pdf" gives "rivers".
        QCOMPARE(dialog.titleField()->text(), QStringLiteral("rivers"));
    }

    // "Save" with an empty new-subject name stays open with the focus in the name field; "Not now" files
    // nothing.
    void sortDialogButtons() {
        DocumentStore store(dir_.path());
        NewDocument args{QStringLiteral("r2"), QStringLiteral("rivers.pdf"), {}, 10, {}, {}, {}};
        Document doc = makeDocument(args);
        // The document is filed first, so that its category can be read back after each button.
        store.putDoc(doc);
        auto* dialog = new SortDialog(store, doc, {UNSORTED, QStringLiteral("none")}, {}, &window_);
        QSignalSpy finished(dialog, &ModalShell::finished);
        dialog->open();
        QComboBox* list = dialog->chooser()->list();
        // Measured after open and before the name field appears, to have the height the panel must
        // outgrow.
        const int heightBefore = dialog->panel()->height();
        list->setCurrentIndex(list->count() - 1); // "＋ New subject…"
        QCOMPARE(list->currentText(), QStringLiteral("＋ New subject…"));
        QVERIFY(dialog->chooser()->nameField()->isVisible());
        // The panel grows with the new field, so the buttons stay in view without scrolling.
        QTRY_VERIFY(dialog->panel()->height() > heightBefore);
        auto* scroll = dialog->panel()->findChild<QScrollArea*>();
        // The layout settles over later events, so the scroll bar is polled instead of checked
        // once.
        QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("sortSave"));
        // Maps the button's bottom right corner into the viewport's coordinates; if that corner is
        // inside, the button is not cut off below or to the right.
        QVERIFY(scroll->viewport()->rect().contains(save->mapTo(scroll->viewport(), save->rect().bottomRight())));
        dialog->findChild<QPushButton*>(QStringLiteral("sortSave"))->click();
        QCOMPARE(finished.count(), 0);
        QVERIFY(dialog->chooser()->nameField()->hasFocus());

        QTest::keyClicks(dialog->chooser()->nameField(), QStringLiteral("River Club"));
        dialog->findChild<QPushButton*>(QStringLiteral("sortSave"))->click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        // A name typed for a new subject becomes the document's category on saving.
        QCOMPARE(store.getDoc(QStringLiteral("r2"))->category, QStringLiteral("River Club"));
        delete dialog;

        // The store already holds "River Club" from the first dialog, so finding it again
        // afterwards shows that "Not now" wrote nothing.
        auto* later = new SortDialog(store, doc, {UNSORTED, QStringLiteral("none")}, {}, &window_);
        QSignalSpy laterFinished(later, &ModalShell::finished);
        later->open();
        later->findChild<QPushButton*>(QStringLiteral("sortLater"))->click();
        // Putting it off finishes with false, where Save gave true.
        QCOMPARE(laterFinished.at(0).at(0).toBool(), false);
        QCOMPARE(store.getDoc(QStringLiteral("r2"))->category, QStringLiteral("River Club"));
        delete later;
    }
};

// Supplies main and the application object; the moc include after it is needed as the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
