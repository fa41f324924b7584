// Accounts & backup: without a Drive client id the section says Drive works in the browser only, without the
// picker's key that it is not set up yet; with both (a fake Google on 127.0.0.1), the sync controls sign in,
// sync, say how it went and when, and the automatic backup choice is stored.
#include "drive/drive_session.h"
#include "fake_google.h"
#include "settings_fixture.h"
#include "sync/sync_now.h"

#include <QCheckBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace wn;

// Each test builds a SettingsFixture and judges the backup section by the label texts collected
// here, leaving out labels that are empty or hidden within the page. The fixture's constructor
// already mounts a view, so a test that needs a drive session or a sync runner sets the pointers
// in f.sources and then calls mount() again before opening the section. The sync test goes on to
// follow one click from sign-in to the stored settings and the status text.
static QStringList texts(QWidget* page) {
    QStringList out;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisibleTo(page) && !l->text().isEmpty()) out.append(l->text());
    return out;
}

class BackupTest : public QObject {
    Q_OBJECT
  private slots:
    void withoutAClientIdDriveIsForTheBrowser() {
        SettingsFixture f;
        f.open("backup");
        const QStringList shown = texts(f.view->page());
        QVERIFY(shown.contains("Browser only"));
        QVERIFY(shown.contains(QStringLiteral("Not available in the installed app yet — open https://wispel.education/notes/app/ "
                                              "in your browser to save to or open from Drive.")));
        // find() returns null only when no such widget exists, so the controls must be absent
        // here, not just hidden.
        QVERIFY(!f.find<QAbstractButton>("syncNow"));
        QVERIFY(!f.find<QComboBox>("autoDrive"));
    }

    // Drive is ready only when both the sign-in and Google's file picker are set up for this build.
    void theDriveRowSaysHowFarDriveIsSetUp_data() {
        QTest::addColumn<QString>("pickerKey");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("state");
        // Both rows use the same client id, so the picker key alone decides the outcome. This key
        // is not an empty string, yet it must still count as not set up.
        QTest::newRow("sign-in only") << "YOUR_PICKER_KEY" << "Not set up yet." << "Unavailable";
        QTest::newRow("sign-in and picker")
            << "picker-key" << "Save a copy of any document, or open one someone shared with you." << "Ready";
    }
    void theDriveRowSaysHowFarDriveIsSetUp() {
        QFETCH(QString, pickerKey);
        QFETCH(QString, description);
        QFETCH(QString, state);
        QNetworkAccessManager network;
        // The service addresses are empty and the browser callback refuses, which is enough
        // because this test only reads the row and never signs in. The session is declared before
        // the fixture so that it outlives the view pointing at it.
        DriveSession session({"123-abc.apps.example", QUrl(), QUrl(), QUrl(), "https://site.example", pickerKey}, network,
                             [](const QUrl&) { return false; });
        SettingsFixture f;
        f.sources.drive = &session;
        f.mount();
        f.open("backup");
        const QStringList shown = texts(f.view->page());
        QVERIFY2(shown.contains(description) && shown.contains(state), qPrintable(shown.join('\n')));
        QVERIFY(!shown.contains("Browser only"));
        QCOMPARE(f.find<QComboBox>("autoDrive") != nullptr, state == "Ready"); // backing up is offered once ready
    }

    void syncNowSignsInSyncsAndSaysSo() {
        FakeGoogle google;
        QNetworkAccessManager network, browser;
        DriveSession session({"123-abc.apps.example", google.authUrl(), google.tokenUrl(), google.apiUrl(), "https://site.example",
                              "picker-key"},
                             network, [&](const QUrl& url) {
                                 browser.get(QNetworkRequest(url));
                                 return true;
                             });
        SettingsFixture f;
        // The runner gets the same store as the view, so the test can read what a sync records
        // through f.store.
        SyncRunner runner(session, *f.store);
        f.sources.drive = &session;
        f.sources.sync = &runner;
        f.mount();
        f.open("backup");
        QVERIFY(texts(f.view->page()).contains("Ready"));
        QVERIFY(texts(f.view->page()).contains("Not synced on this device yet."));
        f.choose("autoDrive", "on-close");
        QCOMPARE(f.store->getSettings().backup.autoDrive, QStringLiteral("on-close"));
        // Nothing settles between this click and the next check, so the choice must be stored
        // during the click itself.
        f.find<QCheckBox>("syncDocuments")->click();
        QVERIFY(f.store->getSettings().backup.syncDocuments);

        f.click("syncNow");
        // click() returns while the sync may still be running. The retry keeps the event loop
        // turning, for at most 20 seconds, until the result appears.
        QTRY_VERIFY_WITH_TIMEOUT(texts(f.view->page()).contains("Done — settings sent."), 20000);
        QVERIFY(f.hooks.contains("library"));
        QVERIFY(f.store->getSettings().backup.lastSyncAt);
        // The time varies from run to run, so only the words around it are matched, and exactly
        // one label may carry them.
        QVERIFY(texts(f.view->page()).filter(QRegularExpression("^Last synced .+\\.$")).size() == 1);
        QCOMPARE(f.find<QAbstractButton>("syncNow")->text(), QStringLiteral("Sync now"));

        // With the server stopped after a good sync, the second run must end in a message that
        // joins the general failure to its cause.
        google.http().stop();
        f.click("syncNow");
        QTRY_VERIFY_WITH_TIMEOUT(
            texts(f.view->page()).contains("Could not sync: Could not reach Google — check your connection."), 20000);
    }
};

QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
