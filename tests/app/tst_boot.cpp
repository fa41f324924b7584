/*
 * Follows the boot screen from its creation to its removal and checks what takes it away: a direct
 * call, the window's own limit, an uncaught error or a normal start. Some tests put a BootScreen
 * on one plain window they share, others take the one a MainWindow made on a fresh AppFixture.
 * QPointer turns null once its object is destroyed, so "!boot" is how a test sees that the screen
 * is gone.
 */
#include "app/application.h"
#include "firstrun/boot_screen.h"
#include "app/main_window.h"
#include "app_fixture.h"
#include "ui/appearance.h"

#include <QtTest>

using namespace wn;

// An object whose event handler fails, as a broken part of the window would.
class Faulty : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("broken");
        return QObject::event(e);
    }
};

class TestBoot : public QObject {
    Q_OBJECT
    QWidget window;

  private slots:
    void initTestCase() {
        window.resize(800, 600);
        window.show();
    }

    // Removed before its hidden time is up, it never appears, even while it fades out past that time.
    void quickStartNeverShowsIt() {
        QPointer<BootScreen> boot = new BootScreen(&window, BOOT_LIMIT_MS, BOOT_REMOVE_MS / 2);
        // Starts as true, so the test also fails if removed is never emitted.
        bool shown = true;
        connect(boot, &BootScreen::removed, this, [&] { shown = boot->wasShown(); });
        boot->remove();
        QTRY_VERIFY(!boot);
        QVERIFY(!shown);
    }

    void slowStartShowsItThenRemovesIt() {
        QPointer<BootScreen> boot = new BootScreen(&window);
        QTRY_VERIFY(boot->wasShown());
        QSignalSpy removed(boot.data(), &BootScreen::removed);
        boot->remove();
        // The second call falls within the fade and must not lead to a second removed signal.
        boot->remove();
        QVERIFY(boot); // still fading out
        QTRY_VERIFY(!boot);
        QCOMPARE(removed.count(), 1);
    }

    void coversTheWindowAndFollowsIt() {
        QPointer<BootScreen> boot = new BootScreen(&window);
        QCOMPARE(boot->geometry(), window.rect());
        window.resize(900, 650);
        // Compared with no wait, so the screen has to follow within resize() itself.
        QCOMPARE(boot->geometry(), window.rect());
        delete boot;
    }

    // A shell that never finishes starting still loses its boot screen, by the window's own timer.
    void limitRemovesItWithoutTheShell() {
        AppFixture f;
        MainWindow main(*f.store, *f.prefs, 400);
        QPointer<BootScreen> boot = main.bootScreen();
        QVERIFY(boot);
        QTRY_VERIFY_WITH_TIMEOUT(!boot, 2000);
    }

    void uncaughtErrorRemovesIt() {
        AppFixture f;
        MainWindow main(*f.store, *f.prefs);
        QPointer<BootScreen> boot = main.bootScreen();
        Faulty faulty;
        // The posted event is delivered by the event loop that QTRY_VERIFY runs, so the exception
        // is thrown there and not in the test body. QtTest fails the test if this exact warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, "[Wispel Notes] uncaught error: broken");
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QTRY_VERIFY(!boot);
    }

    void startRemovesItAndShowsTheLibrary() {
        AppFixture f;
        MainWindow main(*f.store, *f.prefs);
        main.show();
        QPointer<BootScreen> boot = main.bootScreen();
        main.start(f.dir.filePath(QStringLiteral("no-changelog.json")));
        QCOMPARE(main.currentView()->objectName(), QStringLiteral("library"));
        QTRY_VERIFY(!boot);
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    setMotionReduced(true);
    TestBoot test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_boot.moc"
