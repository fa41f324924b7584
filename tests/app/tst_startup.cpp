/*
 * Runs the main window on a temporary data folder and checks what the user sees at start. One test
 * covers the storage warning rule, one two launches in a row, and one the switching between
 * library, workspace and settings. The window tests work from outside: they find widgets by object
 * name, click them and wait for the event loop where a change comes late. Fixture, changelog path
 * and stored preferences carry state from the first launch to the second, so the steps of that
 * test depend on their order.
 */
#include "firstrun/first_run.h"
#include "app/main_window.h"
#include "model/document.h"
#include "app/storage_warning.h"
#include "drive/drive_config.h"
#include "library/library.h"
#include "firstrun/tutorial_card.h"
#include "firstrun/welcome_card.h"
#include "app_fixture.h"
#include "ui/modal_shell.h"
#include "ui/appearance.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace wn;

class TestStartup : public QObject {
    Q_OBJECT

    static void writeChangelog(const QString& path, const QByteArray& json) {
        // Opening with WriteOnly truncates, so a second call replaces the earlier changelog. The
        // file closes when the helper returns, which puts the whole text on disk before a window
        // reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

  private slots:
    // Qt Test calls this once before the other slots, so the setting is in place before a window
    // is built.
    void initTestCase() { setMotionReduced(true); }

    void storageWarning_data() {
        QTest::addColumn<bool>("known");
        QTest::addColumn<qint64>("usage");
        QTest::addColumn<qint64>("quota");
        QTest::addColumn<bool>("warn");
        QTest::newRow("85 % used") << true << qint64(85) << qint64(100) << true;
        QTest::newRow("75 % used") << true << qint64(75) << qint64(100) << false;
        // The limit is exclusive: 80 of 100 stays quiet, while 85 of 100 warns.
        QTest::newRow("exactly 80 %") << true << qint64(80) << qint64(100) << false;
        // A quota of zero gives no share to compare, so even 85 bytes used must not warn.
        QTest::newRow("no quota") << true << qint64(85) << qint64(0) << false;
        QTest::newRow("no estimate") << false << qint64(0) << qint64(0) << false;
    }
    void storageWarning() {
        QFETCH(bool, known);
        QFETCH(qint64, usage);
        QFETCH(qint64, quota);
        QFETCH(bool, warn);
        // Without an estimate the usage and quota columns are ignored and the function gets an
        // empty optional.
        const std::optional<StorageEstimate> estimate =
            known ? std::optional<StorageEstimate>(StorageEstimate{usage, quota}) : std::nullopt;
        QCOMPARE(storageNearlyFull(estimate), warn);
    }

    // A fresh data folder starts on the library with the welcome card; Skip leads to the tutorial; the next
    // start shows neither, and what's new only once the changelog has grown.
    void firstAndSecondLaunch() {
        // Declared before the windows, so it is destroyed after them; they are built on its store
        // and preferences.
        AppFixture f;
        const QString changelog = f.dir.filePath(QStringLiteral("changelog.json"));
        writeChangelog(changelog, R"([{"id":"1","title":"First release"}])");
        {
            // The inner scope ends the first session: this window is gone before the fixture
            // relaunches.
            MainWindow main(*f.store, *f.prefs);
            main.show();
            // A QPointer turns null when its object is deleted, which lets the test below see the
            // boot screen go.
            QPointer<BootScreen> boot = main.bootScreen();
            main.start(changelog);
            QCOMPARE(main.currentView()->objectName(), QStringLiteral("library"));
            QCOMPARE(main.windowTitle(), QStringLiteral("Wispel Notes"));
            QVERIFY(main.firstRun()->welcome()->isOpen());
            QVERIFY(main.toasts()->toasts().isEmpty()); // a fresh local store is durable: no warning
            QTRY_VERIFY(!boot);
            // Absence can't be polled for, so the event loop gets 50 ms in which a late dialog
            // could still appear.
            QTest::qWait(50);
            QVERIFY(
                !main.findChild<ModalShell*>(QStringLiteral("whatsNew"))); // a new install adopts the history
            QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("welcomeSkip")), Qt::LeftButton);
            QTRY_VERIFY(main.firstRun()->tutorial()->isOpen());
            QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("tutSkip")), Qt::LeftButton);
        }
        // Entry 1 was adopted at the first launch and entry 3 names another product, which leaves
        // entry 2 as the one to announce.
        writeChangelog(
            changelog,
            R"([{"id":"1","title":"First release"},{"id":"2","title":"Pages turn faster","icon":"success"},
                                      {"id":"3","product":"planner","title":"Not ours"}])");
        f.relaunch();
        MainWindow main(*f.store, *f.prefs);
        main.show();
        main.start(changelog);
        QVERIFY(!main.firstRun()->welcome()->isOpen());
        QVERIFY(!main.firstRun()->tutorial()->isOpen());
        QTRY_VERIFY(main.findChild<ModalShell*>(QStringLiteral("whatsNew")));
        QStringList texts;
        for (QLabel* l : main.findChild<ModalShell*>(QStringLiteral("whatsNew"))->findChildren<QLabel*>())
            texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("Pages turn faster")));
        // The tag comes from the entry's icon: "success" is shown as NEW.
        QVERIFY(texts.contains(QStringLiteral("NEW")));
        QVERIFY(!texts.contains(QStringLiteral("Not ours")));
        QVERIFY(!texts.contains(QStringLiteral("First release")));
    }

    void viewsAndTitle() {
        AppFixture f;
        MainWindow main(*f.store, *f.prefs);
        main.show();
        QCOMPARE(main.size(), QSize(1280, 820));
        QCOMPARE(main.minimumSize(), QSize(860, 560));
        // Lists the visible views in a fixed order, so comparing with a single name also proves
        // the other two hidden. isVisible() is true only inside a shown window, hence main.show()
        // first.
        const auto shown = [&] {
            QStringList names;
            for (const char* id : {"library", "workspace", "settings"})
                if (main.findChild<QWidget*>(QLatin1String(id))->isVisible()) names << QLatin1String(id);
            return names;
        };
        QCOMPARE(shown(), QStringList{"library"});
        // The cards offer the sync switch only where this build can reach Drive.
        QCOMPARE(main.library()->cards()->syncShown(), DriveConfig::fromBuild().isConfigured());
        // At the smallest size the heading is whole, with the search beside or under it, never over it.
        const auto* heading = main.findChild<QLabel*>(QStringLiteral("heading"));
        const auto* search = main.findChild<QWidget*>(QStringLiteral("search"));
        for (const QSize size : {main.minimumSize(), QSize(1280, 820)}) {
            main.resize(size);
            // The layout may settle after resize() returns, so the check retries until the label
            // is at least as wide as its text needs.
            QTRY_VERIFY(heading->width() >= heading->sizeHint().width());
            // Measures the text by its size hint, because the label itself may be stretched wider.
            // Both rectangles are mapped to window coordinates, as the widgets may have different
            // parents.
            const QRect words(heading->mapTo(&main, QPoint()), heading->sizeHint());
            QVERIFY(!words.intersects(QRect(search->mapTo(&main, QPoint()), search->size())));
        }
        QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("openSettings")), Qt::LeftButton);
        QCOMPARE(shown(), QStringList{"settings"});
        QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("settingsBack")), Qt::LeftButton);
        QCOMPARE(shown(), QStringList{"library"});

        main.openDocument(makeBlankDocument(QStringLiteral("Algebra homework")), {});
        QCOMPARE(shown(), QStringList{"workspace"});
        // An open document puts its name before the program name; going back must restore the
        // plain title.
        QCOMPARE(main.windowTitle(), QStringLiteral("Algebra homework — Wispel Notes"));
        QCOMPARE(main.findChild<QLabel*>(QStringLiteral("docName"))->text(),
                 QStringLiteral("Algebra homework"));
        QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("backToLibrary")), Qt::LeftButton);
        QCOMPARE(shown(), QStringList{"library"});
        QCOMPARE(main.windowTitle(), QStringLiteral("Wispel Notes"));
    }
};

// The windows need a full QApplication, which this macro creates.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
