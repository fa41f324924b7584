// The open worksheet going to a fake Google Drive on 127.0.0.1: "Save a copy to Google Drive" signs in and
// saves the finished PDF under the sheet's name; the backup on close is quiet until the user has signed in,
// skips a worksheet with nothing on it, and keeps one file per document; a build without Drive says why.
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
    DriveSession session{{"123-abc.apps.example", google.authUrl(), google.tokenUrl(), google.apiUrl(), "https://site.example"},
                         network, [this](const QUrl& url) {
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

    void aWorksheetWithNothingOnItIsNotBackedUp() {
        Harness h(false);
        h.f.store->putSettings({{"backup", QJsonObject{{"autoDrive", "on-close"}}}});
        h.drive->autoBackupOnClose();
        QVERIFY(h.toasts().isEmpty());
        QVERIFY(h.google.files().isEmpty());
    }

    // A PDF chosen from Drive comes in with a kept copy and opens; closing the list brings in nothing.
    void opensAPdfFromDrive() {
        Harness h;
        h.google.addFile({"sheet1", "Fractions.pdf", "application/pdf", {"root"}, fixturePdf({textPage("Fractions")}), 7});
        DriveOpen open(h.session, *h.main->importer(), *h.main->toasts(), h.main.get());
        h.main->importer()->askSort = [](Document&, const SubjectGuess&) {}; // no question in a test
        QList<DriveFile> offered;
        bool choose = false;
        open.pick = [&](const QList<DriveFile>& files) -> std::optional<DriveFile> {
            offered = files;
            return choose ? std::optional(files.value(0)) : std::nullopt;
        };
        QSignalSpy ended(&open, &DriveOpen::finished);
        open.openFromDrive();
        QVERIFY(ended.wait(20000));
        QCOMPARE(offered.size(), 1);
        const int before = int(h.f.store->listSummaries().size());
        choose = true;
        open.openFromDrive();
        QVERIFY(ended.wait(20000));
        QTRY_COMPARE_WITH_TIMEOUT(int(h.f.store->listSummaries().size()), before + 1, 20000);
        std::optional<Document> fetched;
        for (const DocSummary& s : h.f.store->listSummaries())
            if (s.name == "Fractions.pdf") fetched = h.f.store->getDoc(s.id);
        QVERIFY(fetched);
        QVERIFY(fetched->source && !fetched->source->assetId.isEmpty()); // the kept copy
        QVERIFY(fetched->source->handle.isEmpty());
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
