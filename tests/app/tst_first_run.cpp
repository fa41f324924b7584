/*
 * Runs the welcome card and the tutorial inside a MainWindow, as a new user would meet them.
 * Before each test init() makes an empty data folder and a window on it, so neither card has been
 * seen yet. The tests find widgets by object name, click or type, then read the outcome from the
 * stored settings, the saved flags and the toasts. Closing the welcome card leads on to the
 * tutorial a little later, and each card leaves a flag that keeps it away from then on.
 */
#include "firstrun/first_run.h"
#include "app/main_window.h"
#include "firstrun/tutorial_card.h"
#include "firstrun/welcome_card.h"
#include "app_fixture.h"
#include "ui/appearance.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace wn;

class TestFirstRun : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> f;
    // Built on the store and preferences that f owns, so it has to go first. Declaring it after f
    // ensures that on destruction, and cleanup() keeps the same order.
    std::unique_ptr<MainWindow> main;

    template <typename T = QWidget> T* find(const QString& name) {
        T* w = main->findChild<T*>(name);
        // Ends the whole run, because callers use the returned pointer without a check.
        if (!w) qFatal("no %s", qPrintable(name));
        return w;
    }
    void click(const QString& name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    WelcomeCard* welcome() { return main->firstRun()->welcome(); }
    TutorialCard* tutorial() { return main->firstRun()->tutorial(); }
    // Opens a second DevicePrefs on the file instead of asking the one the window uses. A missing
    // key reads as an empty string, so it can't pass for the "1" of a seen card.
    QString pref(const QString& key) { return DevicePrefs(f->prefsPath()).value(key).value_or(QString()); }

  private slots:
    void initTestCase() { setMotionReduced(true); }
    void init() {
        f = std::make_unique<AppFixture>();
        main = std::make_unique<MainWindow>(*f->store, *f->prefs);
        main->show();
        // These tests don't call start(), so the boot screen is taken away by hand before they
        // click and check the focus.
        main->removeBootScreen();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    void cleanup() {
        main.reset();
        f.reset();
    }

    void skipLeadsToTheTutorialAndSavesNothing() {
        QVERIFY(main->firstRun()->maybeShowWelcome());
        QVERIFY(welcome()->isOpen());
        QTRY_COMPARE(QApplication::focusWidget(), find(QStringLiteral("welcomeName")));
        // Both fields are moved off their defaults, so a skip that saved them would show below as
        // a name or as a watermark turned off.
        find<QLineEdit>(QStringLiteral("welcomeName"))->setText(QStringLiteral("Someone"));
        find<QCheckBox>(QStringLiteral("welcomeMark"))->setChecked(false);
        click(QStringLiteral("welcomeSkip"));
        QVERIFY(!welcome()->isOpen());
        QCOMPARE(pref(prefs::WELCOMED), QStringLiteral("1"));
        // The tutorial must not open within the click itself, only once the event loop has run;
        // hence a plain check first and a waiting one after it.
        QVERIFY(!tutorial()->isOpen());
        QTRY_VERIFY(tutorial()->isOpen());
        const Settings s = f->store->getSettings();
        QCOMPARE(s.documents.studentName, QString());
        QVERIFY(s.exporting.watermark);
        QVERIFY(main->toasts()->toasts().isEmpty());
    }

    void startSavesTheChoices_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<bool>("viaEnter");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("thanks");
        QTest::newRow("empty name") << "" << false << false << ""
                                    << "";
        // Spaces at the ends are dropped but the double space inside is kept, and the thanks use
        // only the first word: "  Nur Aisyah  Ahmad " is stored as "Nur Aisyah  Ahmad" and greeted
        // as "Nur".
        QTest::newRow("several words, spaces around")
            << "  Nur Aisyah  Ahmad " << true << false << "Nur Aisyah  Ahmad"
            << "Thanks Nur — your exports will carry your name.";
        QTest::newRow("Enter in the name field") << "Daniel" << false << true << "Daniel"
                                                 << "Thanks Daniel — your exports will carry your name.";
    }
    void startSavesTheChoices() {
        QFETCH(QString, typed);
        QFETCH(bool, credit);
        QFETCH(bool, viaEnter);
        QFETCH(QString, stored);
        QFETCH(QString, thanks);
        main->firstRun()->maybeShowWelcome();
        auto* name = find<QLineEdit>(QStringLiteral("welcomeName"));
        name->setText(typed);
        find<QCheckBox>(QStringLiteral("welcomeMark"))->setChecked(credit);
        // Return in the name field has to do the same as the start button, so both ways share the
        // checks below.
        if (viaEnter)
            QTest::keyClick(name, Qt::Key_Return);
        else
            click(QStringLiteral("welcomeStart"));
        QVERIFY(!welcome()->isOpen());
        const Settings s = f->store->getSettings();
        QCOMPARE(s.documents.studentName, stored);
        QCOMPARE(s.exporting.watermark, credit);
        const QList<Toast*> shown = main->toasts()->toasts();
        // An empty name gets no thanks, though the choices are still saved and the tutorial still
        // follows.
        QCOMPARE(shown.size(), thanks.isEmpty() ? 0 : 1);
        if (!thanks.isEmpty()) {
            QCOMPARE(shown.first()->text(), thanks);
            QCOMPARE(shown.first()->kind(), QStringLiteral("ok"));
        }
        QTRY_VERIFY(tutorial()->isOpen());
    }

    void tutorialSteps() {
        QVERIFY(main->firstRun()->maybeShowTutorial());
        QTRY_COMPARE(QApplication::focusWidget(), find(QStringLiteral("tutNext")));
        const QStringList titles = {"Open a worksheet", "The blanks are offered to you",
                                    "Write, draw, highlight", "Hand in a clean copy"};
        // Steps count from 0 and the label from 1: step 0 reads "Step 1 of 4" with Back disabled,
        // step 3 reads "Step 4 of 4" with "Got it". The click that ends the last round closes the
        // card.
        for (int step = 0; step < 4; ++step) {
            QCOMPARE(find<QLabel>(QStringLiteral("tutCount"))->text(),
                     QStringLiteral("Step %1 of 4").arg(step + 1));
            QCOMPARE(find<QLabel>(QStringLiteral("tutTitle"))->text(), titles[step]);
            QCOMPARE(find<QPushButton>(QStringLiteral("tutBack"))->isEnabled(), step > 0);
            QCOMPARE(find<QPushButton>(QStringLiteral("tutNext"))->text(),
                     step == 3 ? QStringLiteral("Got it") : QStringLiteral("Next"));
            click(QStringLiteral("tutNext"));
        }
        QVERIFY(!tutorial()->isOpen());
        QCOMPARE(pref(prefs::TUTORIAL_SEEN), QStringLiteral("1"));
        // The focus goes to "+ New", which the library shows.
        QCOMPARE(QApplication::focusWidget(), find(QStringLiteral("newBtn")));
    }

    void tutorialKeys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to"); // -1: finished
        QTest::newRow("Escape on the first step finishes") << 0 << int(Qt::Key_Escape) << -1;
        QTest::newRow("Left on the first step does nothing") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Right moves on") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("Left moves back") << 2 << int(Qt::Key_Left) << 1;
        QTest::newRow("Right on the last step finishes") << 3 << int(Qt::Key_Right) << -1;
    }
    void tutorialKeys() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        main->firstRun()->maybeShowTutorial();
        for (int i = 0; i < from; ++i)
            tutorial()->next();
        // The keys are the tutorial's wherever the focus is: here, a text field behind it.
        auto* search = find<QLineEdit>(QStringLiteral("search"));
        search->setText(QStringLiteral("abc"));
        // With the cursor at 1 in "abc", Left would move it to 0 and Right to 2 if the field got
        // the key. Staying at 1 shows that the tutorial took it, even for Left on the first step,
        // where nothing else happens.
        search->setCursorPosition(1);
        search->setFocus();
        QTest::keyClick(search, Qt::Key(key));
        QCOMPARE(search->cursorPosition(), 1);
        QCOMPARE(tutorial()->isOpen(), to >= 0);
        if (to >= 0)
            QCOMPARE(tutorial()->step(), to);
        else
            QCOMPARE(pref(prefs::TUTORIAL_SEEN), QStringLiteral("1"));
    }

    void keysAreLeftAloneWhenClosed() {
        main->firstRun()->maybeShowTutorial();
        click(QStringLiteral("tutSkip"));
        auto* search = find<QLineEdit>(QStringLiteral("search"));
        search->setText(QStringLiteral("abc"));
        search->setCursorPosition(1);
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Right);
        // The same key now moves the cursor from 1 to 2, so the tutorial lets go of the keys once
        // it is closed.
        QCOMPARE(search->cursorPosition(), 2);
    }

    void seenCardsStayAway() {
        main->firstRun()->maybeShowWelcome();
        click(QStringLiteral("welcomeSkip"));
        QTRY_VERIFY(tutorial()->isOpen());
        click(QStringLiteral("tutSkip"));
        // relaunch() replaces the store and preferences this window refers to, so the window must
        // be gone before it.
        main.reset();
        f->relaunch();
        main = std::make_unique<MainWindow>(*f->store, *f->prefs);
        QVERIFY(!main->firstRun()->maybeShowWelcome());
        QVERIFY(!main->firstRun()->maybeShowTutorial());
        // Settings clears the tutorial's flag to replay it: only the tutorial comes back.
        f->prefs->remove(prefs::TUTORIAL_SEEN);
        main->replayTutorial();
        QVERIFY(tutorial()->isOpen());
        QVERIFY(!welcome()->isOpen());
    }

    void unreadableStoreShowsNeither() {
        main.reset();
        QTemporaryDir dir;
        // A folder stands where the preference file should be, so it can't be opened as a file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("prefs.ini")));
        DevicePrefs unreadable(dir.filePath(QStringLiteral("prefs.ini")));
        main = std::make_unique<MainWindow>(*f->store, unreadable);
        // No flag was ever saved here, yet both cards stay away: when the preferences can't be
        // read, the cards count as not to be shown.
        QVERIFY(!main->firstRun()->maybeShowWelcome());
        QVERIFY(!main->firstRun()->maybeShowTutorial());
        // The window refers to the local preferences above, which end with this function, while
        // cleanup() runs only afterwards.
        main.reset();
    }
};

QTEST_MAIN(TestFirstRun)
#include "tst_first_run.moc"
