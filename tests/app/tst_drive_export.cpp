// The open worksheet going to a fake Google Drive on 127.0.0.1: "Save a copy to Google Drive" signs in and
// saves the finished PDF under the sheet's name, once a press; the backup on close is quiet until the user has
// signed in, skips a worksheet with nothing on it, and keeps one file per document; "Open from Drive" opens a
// shared worksheet picked in Google's picker; a build without Drive says why.
#include "app/drive_export.h"
#include "app/drive_open.h"
#include "app/importer.h"
#include "app/main_window.h"
#include "app/workspace_view.h"
#include "editor/editor.h"
#include "app_fixture.h"
#include "drive/drive_session.h"
#include "fake_google.h"
#include "model/ids.h"
#include "pdf_fixture.h"
#include "picker_browser.h"
#include "ui/toast.h"
#include "ui/toast_stack.h"

#include <QAbstractButton>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using namespace wn;

namespace {

struct Harness {
    AppFixture f;
    FakeGoogle google;
    QNetworkAccessManager network, browser;
    QList<QUrl> opened; // what the program showed in the browser
    DriveSession session{{"123-abc.apps.example", google.authUrl(), google.tokenUrl(), google.apiUrl(), "https://site.example",
                          "picker-key", google.pickerScriptUrl()},
                         network, [this](const QUrl& url) {
                             opened.append(url);
                             browser.get(QNetworkRequest(url));
                             return true;
                         }};
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<DriveExport> drive;
    QByteArray pdf = fixturePdf({textPage("Rivers 1"), textPage("Rivers 2")});
    Document doc;

    explicit Harness(bool answered = true) {
        doc = riversWorksheet(pdf, 2);
        if (answered) doc.pages[0].objects.append(makeTextObject(72, 600, 300, {.text = "The Nile"}));
        f.store->putDoc(doc);
        main = std::make_unique<MainWindow>(*f.store, *f.prefs);
        main->show();
        main->workspace()->openDocument(doc, pdf);
        drive = std::make_unique<DriveExport>(*f.store, *main->workspace()->editor(), *main->toasts(), session,
                                              main.get());
        drive->askChoice = [](const Document& d, int, const Settings& s) { return defaultExportChoice(d, s); };
    }
    QStringList toasts() const {
        QStringList texts;
        for (Toast* t : main->toasts()->toasts())
            texts << QStringLiteral("%1: %2").arg(t->kind(), t->text());
        return texts;
    }
    void run(const std::function<void()>& start) {
        QSignalSpy ended(drive.get(), &DriveExport::finished);
        start();
        QVERIFY(ended.wait(20000));
    }
};

} // namespace

class DriveExportTest : public QObject {
    Q_OBJECT
  private slots:
    void savesACopyUnderTheSheetsName() {
        Harness h;
        h.run([&] { h.drive->exportToDrive(); });
        QVERIFY2(h.toasts().contains("ok: Saved to Drive: 2 pages, 1 answer."), qPrintable(h.toasts().join('\n')));
        const QList<FakeDriveFile> saved = h.google.named("Rivers (completed).pdf");
        QCOMPARE(saved.size(), 1);
        QVERIFY(saved[0].content.startsWith("%PDF"));
        QCOMPARE(saved[0].parents, QStringList{h.google.named("Wispel Notes").value(0).id});
        QCOMPARE(h.f.store->getDoc(h.doc.id)->toJson(), h.main->workspace()->editor()->currentDoc()->toJson());
    }

    // A second press while a copy is being made starts nothing; once it has ended, the next press saves again.
    void aSecondPressWhileSavingStartsNoSecondUpload() {
        Harness h;
        int asked = 0;
        h.drive->askChoice = [&](const Document& d, int, const Settings& s) {
            ++asked;
            return defaultExportChoice(d, s);
        };
        h.run([&] {
            h.drive->exportToDrive();
            h.drive->exportToDrive();
        });
        QCOMPARE(asked, 1);
        h.run([&] { h.drive->exportToDrive(); });
        QCOMPARE(asked, 2);
        QCOMPARE(h.google.named("Rivers (completed).pdf").size(), 2);
    }

    void theBackupOnCloseWaitsForASignInAndKeepsOneFile() {
        Harness h;
        h.f.store->putSettings({{"backup", QJsonObject{{"autoDrive", "on-close"}}}});
        h.drive->autoBackupOnClose();
        const QString ask = "warn: Automatic backup is on, but Google needs you to sign in first — use \"Save to Drive\" "
                            "once and the rest of this session backs up on its own.";
        QCOMPARE(h.toasts().count(ask), 1);
        h.drive->autoBackupOnClose();
        QCOMPARE(h.toasts().count(ask), 1); // once a run
        QVERIFY(h.google.files().isEmpty());

        h.run([&] { h.drive->exportToDrive(); }); // signs in
        h.run([&] { h.drive->autoBackupOnClose(); });
        h.run([&] { h.drive->autoBackupOnClose(); });
        QCOMPARE(h.google.named("Rivers.pdf").size(), 1);
        QVERIFY(h.toasts().contains("ok: Backed up to Drive."));
        QVERIFY(h.f.store->getSettings().backup.lastBackupAt);
    }

    // Signed in, so that only the empty worksheet can be what stops the backup.
    void aWorksheetWithNothingOnItIsNotBackedUp() {
        Harness h(false);
        h.f.store->putSettings({{"backup", QJsonObject{{"autoDrive", "on-close"}}}});
        std::optional<DriveSession::Token> signedIn;
        h.session.getAccessToken([&](const DriveSession::Token& t) { signedIn = t; });
        QTRY_VERIFY_WITH_TIMEOUT(signedIn.has_value(), 10000);
        QVERIFY2(signedIn->error.isEmpty(), qPrintable(signedIn->error));
        QSignalSpy ended(h.drive.get(), &DriveExport::finished);
        h.drive->autoBackupOnClose();
        QVERIFY(!ended.wait(3000)); // a backup, had one started, would have ended by now
        QVERIFY(h.toasts().isEmpty());
        QVERIFY(h.google.files().isEmpty());
    }

    // A worksheet shared with the user, picked in Google's picker, comes in with a kept copy; closing the picker
    // brings in nothing and says nothing; pressing again while the picker is open shows its page again.
    void opensAPdfSharedOnDrive() {
        Harness h;
        h.google.addFile({"sheet-1", "Fractions.pdf", "application/pdf", {"teacher"}, fixturePdf({textPage("Fractions")}), 7, false});
        DriveOpen open(h.session, *h.main->importer(), *h.main->toasts(), h.main.get());
        h.main->importer()->askSort = [](Document&, const SubjectGuess&) {}; // no question in a test
        QSignalSpy ended(&open, &DriveOpen::finished);
        // Presses "Open from Drive" and waits for the picker page it shows in the browser.
        const auto press = [&] {
            const qsizetype shown = h.opened.size();
            open.openFromDrive();
            [&] { QTRY_VERIFY_WITH_TIMEOUT(h.opened.size() > shown && h.opened.last().path() == "/picker", 20000); }();
            return visitPickerPage(h.browser, h.opened.last());
        };

        const PickerVisit first = press();
        QCOMPARE(handBack(h.browser, first, {{"action", "cancelled"}}), 200);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
        QTRY_VERIFY(h.toasts().isEmpty());
        const int before = int(h.f.store->listSummaries().size());

        const PickerVisit second = press();
        open.openFromDrive(); // its tab was closed, say
        QCOMPARE(h.opened.last(), second.page);
        QCOMPARE(chooseInPicker(h.browser, second, "sheet-1").value("action").toString(), QStringLiteral("picked"));
        QCOMPARE(handBack(h.browser, second, {{"action", "picked"}, {"id", "sheet-1"}, {"name", "Fractions.pdf"}}), 200);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(int(h.f.store->listSummaries().size()), before + 1, 20000);
        std::optional<Document> fetched;
        for (const DocSummary& s : h.f.store->listSummaries())
            if (s.name == "Fractions.pdf") fetched = h.f.store->getDoc(s.id);
        QVERIFY(fetched);
        QVERIFY(fetched->source && !fetched->source->assetId.isEmpty()); // the kept copy
        QVERIFY(fetched->source->handle.isEmpty());
        QVERIFY2(h.toasts().filter("Could not").isEmpty(), qPrintable(h.toasts().join('\n')));
    }

    void withoutDriveTheMenusSayWhy() {
        for (const char* item : {"exportDrive", "openDrive"}) {
            Harness h;
            auto* button = h.main->findChild<QAbstractButton*>(item);
            QVERIFY2(button, item);
            button->click();
            QVERIFY2(h.toasts().contains("warn: Google Drive needs one more setup step in the installed app — open "
                                         "https://wispel.education/notes/app/ in your browser to use Drive for now."),
                     item);
        }
    }
};

QTEST_MAIN(DriveExportTest)
#include "tst_drive_export.moc"
