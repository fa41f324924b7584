// The window's import: every way in ends with the document open, the failure reported, or nothing changed.
#include "app/drop_target.h"
#include "importing/import_engine.h"
#include "app/importer.h"
#include "app/main_window.h"
#include "app/workspace_view.h"
#include "editor/editor.h"
#include "app_fixture.h"
#include "model/ids.h"
#include "model/page_object.h"
#include "model/page_ops.h"
#include "pdf_fixture.h"

#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace wn;

namespace {

QByteArray worksheet(const QByteArray& title) {
    return fixturePdf({textPage(title), textPage("Page two")});
}

PageObject answer(const QString& text) {
    return makeTextObject(72, 700, 200, {.text = text});
}

QStringList toastTexts(MainWindow& main) {
    QStringList texts;
    for (Toast* t : main.toasts()->toasts())
        texts << QStringLiteral("%1: %2").arg(t->kind(), t->text());
    return texts;
}

// A window whose dialogs and file system are stand-ins that record what was asked of them.
struct Harness {
    AppFixture f;
    std::unique_ptr<MainWindow> main;
    Importer* importer = nullptr;
    std::unique_ptr<QSignalSpy> finished;
    int sorted = 0;
    QString openWhenSorted; // the document open behind the sorting question
    QString retitle;        // the title the sorting question gives, if any
    QStringList readPaths;
    QString picked;
    int pickerShown = 0;

    Harness() { open(); }
    void open() {
        main = std::make_unique<MainWindow>(*f.store, *f.prefs);
        main->show(); // pages are drawn only where they can be seen
        importer = main->importer();
        finished = std::make_unique<QSignalSpy>(importer, &Importer::finished);
        importer->askSort = [this](Document& doc, const SubjectGuess&) {
            ++sorted;
            const Document* open = main->workspace()->document();
            openWhenSorted = open ? open->id : QString();
            if (!retitle.isEmpty()) doc.title = retitle;
        };
        importer->askPassword = [](const Category&) { return false; };
        importer->pickFile = [this] {
            ++pickerShown;
            return picked;
        };
        const auto realRead = importer->readFile;
        importer->readFile = [this, realRead](const QString& path, QString* error) {
            readPaths << path;
            return realRead(path, error);
        };
    }
    // Waits for the import under way; true when it opened a document.
    bool wait() {
        if (finished->isEmpty() && !finished->wait(10000)) return false;
        return finished->takeFirst().at(0).toBool();
    }
    QString openId() const {
        const auto& doc = main->workspace()->document();
        return doc ? doc->id : QString();
    }
    QString view() const { return main->currentView()->objectName(); }
};

} // namespace

class TestImporter : public QObject {
    Q_OBJECT
  private slots:
    // A new file is stored and opened, and asked where it goes over its page, the answer reaching the open
    // document too; the same bytes under another name reopen it with its answers.
    void newThenReopened() {
        Harness h;
        h.retitle = QStringLiteral("Sungai di Malaysia");
        const QByteArray bytes = worksheet("Rivers of Malaysia");
        h.importer->importBuffer(bytes, QStringLiteral("rivers.pdf"), {});
        QVERIFY(h.wait());
        const QString id = hashBytes(bytes);
        QCOMPARE(h.sorted, 1);
        QCOMPARE(h.openWhenSorted, id);
        QCOMPARE(h.main->workspace()->document()->title, h.retitle);
        QCOMPARE(h.view(), QStringLiteral("workspace"));
        QCOMPARE(h.openId(), id);
        QCOMPARE(h.main->workspace()->editor()->currentPristine(), bytes);
        QTRY_COMPARE(h.main->workspace()->editor()->paintedSheets(), 2); // both worksheet pages show
        QVERIFY(h.f.store->getThumb(id));
        QVERIFY(!h.f.store->getDoc(id)->source->assetId.isEmpty()); // no reference: a kept copy
        QVERIFY(toastTexts(*h.main).isEmpty());

        Document doc = *h.f.store->getDoc(id);
        doc.pages[0].objects = {answer("Sungai Pahang"), answer(" "), answer("Sungai Rajang")};
        h.f.store->putDoc(doc);
        h.main->showLibrary();
        h.importer->importBuffer(bytes, QStringLiteral("worksheet.pdf"), {});
        QVERIFY(h.wait());
        QCOMPARE(h.sorted, 1); // no sorting dialog for a reopening
        QCOMPARE(h.view(), QStringLiteral("workspace"));
        QCOMPARE(h.main->workspace()->document()->pages[0].objects.size(), 3);
        QCOMPARE(toastTexts(*h.main), QStringList{QStringLiteral("ok: Reopened with 2 saved answers.")});
        QCOMPARE(h.f.store->getDoc(id)->name, QStringLiteral("rivers.pdf"));
        QCOMPARE(h.f.store->listDocs().size(), 1);
    }

    // The file the program starts with is read ahead, then imported with its path as its reference; one that
    // cannot be read says why.
    void fileReadAtStart() {
        Harness h;
        const QString path = h.f.dir.filePath(QStringLiteral("rivers.pdf"));
        const QByteArray bytes = worksheet("Rivers of Malaysia");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        h.importer->importRead(readFileAhead(path), path);
        QVERIFY(h.wait());
        QCOMPARE(h.openId(), hashBytes(bytes));
        QCOMPARE(h.f.store->getDoc(hashBytes(bytes))->source->handle, path);
        QTRY_COMPARE(h.main->workspace()->editor()->paintedSheets(), 2);

        const QString missing = h.f.dir.filePath(QStringLiteral("gone.pdf"));
        h.importer->importRead(readFileAhead(missing), missing);
        QVERIFY(!h.wait());
        QVERIFY(toastTexts(*h.main).last().startsWith(QStringLiteral("bad: Could not open that file: ")));
    }

    // A damaged or password-protected file: the failure message and the library, nothing stored or open.
    void unreadableFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QFile encrypted(QStringLiteral(WN_TEST_DATA "/pdfio/encrypted.pdf"));
        QVERIFY(encrypted.open(QIODevice::ReadOnly));
        QTest::newRow("damaged") << QByteArray("%PDF-1.7 truncated");
        QTest::newRow("password") << encrypted.readAll();
    }
    void unreadableFile() {
        QFETCH(QByteArray, bytes);
        Harness h;
        h.main->showWorkspace();
        h.importer->importBuffer(bytes, QStringLiteral("broken.pdf"), {});
        QVERIFY(!h.wait());
        QCOMPARE(toastTexts(*h.main), QStringList{QStringLiteral("bad: ") + IMPORT_FAILED});
        QCOMPARE(h.view(), QStringLiteral("library"));
        QVERIFY(h.openId().isEmpty());
        QVERIFY(h.f.store->listDocs().isEmpty());
        QCOMPARE(h.sorted, 0);
    }

    // Cancelling a locked subject's password opens nothing and changes nothing.
    void lockedSubjectCancelled() {
        Harness h;
        const QByteArray bytes = fixturePdf({textPage("Photosynthesis and chlorophyll in the leaf")});
        const QString id = hashBytes(bytes);
        h.importer->importBuffer(bytes, QStringLiteral("photosynthesis chlorophyll cells.pdf"), {});
        QVERIFY(h.wait());
        Document doc = *h.f.store->getDoc(id);
        QCOMPARE(doc.category, QStringLiteral("Biology"));
        doc.pages[0].objects = {answer("light")};
        h.f.store->putDoc(doc);
        for (const Category& c : h.f.store->listCategories())
            if (c.name == doc.category) h.f.store->lockCategory(c.id, QStringLiteral("pw"));
        const QString cipher = h.f.store->getDoc(id)->pagesCipher->cipher;

        h.main.reset();
        h.f.relaunch(); // the subject is closed in the next run
        h.open();
        h.main->showSettings();
        h.importer->importBuffer(bytes, QStringLiteral("again.pdf"), {});
        QVERIFY(!h.wait());
        QCOMPARE(h.view(), QStringLiteral("settings"));
        QVERIFY(h.openId().isEmpty());
        QVERIFY(toastTexts(*h.main).isEmpty());
        QCOMPARE(h.f.store->getDoc(id)->pagesCipher->cipher, cipher);
        QVERIFY(h.f.store->getDoc(id)->pages.isEmpty());
    }

    // Documents whole in the store open without touching the file system, whatever their source says.
    void blankAndScanNeverTouchFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("blank") << SourceKind::Blank;
        QTest::newRow("scan") << SourceKind::Scan;
        QTest::newRow("none") << QString();
    }
    void blankAndScanNeverTouchFiles() {
        QFETCH(QString, kind);
        Harness h;
        Document doc = makeBlankDocument(QStringLiteral("Notes"));
        if (kind.isEmpty()) {
            doc.source.reset();
        } else {
            doc.source->kind = kind;
            doc.source->handle = h.f.dir.filePath(QStringLiteral("somewhere.pdf"));
        }
        h.f.store->putDoc(doc);
        h.importer->reopen(doc);
        QVERIFY(h.wait());
        QVERIFY(h.readPaths.isEmpty());
        QCOMPARE(h.pickerShown, 0);
        QCOMPARE(h.openId(), doc.id);
        QVERIFY(h.main->workspace()->editor()->currentPristine().isEmpty());
        QTRY_COMPARE(h.main->workspace()->editor()->paintedSheets(), 1); // the blank page's paper
    }

    // Reopening falls back from the file to the kept copy, then to the chooser; choosing the file reconnects.
    void reopenFallsBack() {
        Harness h;
        const QByteArray bytes = worksheet("Volcanoes");
        const QString id = hashBytes(bytes);
        const QString path = h.f.dir.filePath(QStringLiteral("volcanoes.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        // Picked: the file's reference is kept, no copy.
        h.picked = path;
        h.importer->openViaPicker();
        QVERIFY(h.wait());
        QCOMPARE(h.f.store->getDoc(id)->source->handle, path);
        QVERIFY(h.f.store->getDoc(id)->source->assetId.isEmpty());

        // Moved: no copy to fall back on, so the warning and the chooser, which finds it again.
        const QString moved = h.f.dir.filePath(QStringLiteral("moved.pdf"));
        QVERIFY(QFile::rename(path, moved));
        h.picked = moved;
        h.main->showLibrary();
        h.readPaths.clear();
        h.importer->reopen(*h.f.store->getDoc(id));
        QVERIFY(h.wait());
        QCOMPARE(h.readPaths, (QStringList{path, moved}));
        QCOMPARE(h.pickerShown, 2);
        QVERIFY(toastTexts(*h.main).contains(QStringLiteral("warn: ") + FILE_MOVED));
        QCOMPARE(h.openId(), id);

        QCOMPARE(h.f.store->getDoc(id)->source->handle, moved); // reconnected
        h.readPaths.clear();
        h.importer->reopen(*h.f.store->getDoc(id));
        QVERIFY(h.wait());
        QCOMPARE(h.readPaths, QStringList{moved});

        // Gone again, but with a kept copy: the copy opens and the chooser stays shut.
        QVERIFY(QFile::remove(moved));
        Document doc = *h.f.store->getDoc(id);
        Asset copy;
        copy.id = newId();
        copy.docId = id;
        copy.blob = bytes;
        copy.mime = QStringLiteral("application/pdf");
        doc.source->assetId = h.f.store->putAsset(copy).id;
        h.f.store->putDoc(doc);
        h.main->showLibrary();
        h.importer->reopen(doc);
        QVERIFY(h.wait());
        QCOMPARE(h.pickerShown, 2);
        QCOMPARE(h.openId(), id);
        QCOMPARE(h.main->workspace()->editor()->currentPristine(), bytes);
    }

    void dropDecisions_data() {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("workspace");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("pdf") << "application/pdf"
                             << "a.pdf" << false << int(DropDecision::Import) << QString();
        QTest::newRow("PDF by name") << "application/octet-stream"
                                     << "SHEET.PDF" << true << int(DropDecision::Import) << QString();
        QTest::newRow("photo on the workspace") << "image/jpeg"
                                                << "p.jpg" << true << int(DropDecision::Image) << QString();
        QTest::newRow("photo on the library")
            << "image/jpeg"
            << "p.jpg" << false << int(DropDecision::Refuse) << "That is not a PDF.";
        QTest::newRow("text on the workspace")
            << "text/plain"
            << "a.txt" << true << int(DropDecision::Refuse) << "Drop a PDF or an image.";
    }
    void dropDecisions() {
        QFETCH(QString, mime);
        QFETCH(QString, name);
        QFETCH(bool, workspace);
        QFETCH(int, action);
        QFETCH(QString, refusal);
        const DropDecision d = decideDrop(mime, name, workspace);
        QCOMPARE(int(d.action), action);
        QCOMPARE(d.refusal, refusal);
    }

    // Dragging shows the veil; dropping three PDFs imports only the first, with a kept copy.
    void dropThreeFiles() {
        Harness h;
        QStringList paths;
        QList<QUrl> urls;
        for (const char* title : {"First", "Second", "Third"}) {
            const QString path = h.f.dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(title)));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(worksheet(title));
            paths << path;
            urls << QUrl::fromLocalFile(path);
        }
        QMimeData data;
        data.setUrls(urls);
        QWidget* target = h.main->findChild<QWidget*>(QStringLiteral("search"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(h.main->dropTarget()->isDragging());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(!h.main->dropTarget()->isDragging());
        QVERIFY(h.wait());
        QCOMPARE(h.f.store->listDocs().size(), 1);
        const Document doc = *h.f.store->getDoc(h.openId());
        QCOMPARE(doc.name, QStringLiteral("First.pdf"));
        QVERIFY(doc.source->handle.isEmpty());
        QVERIFY(!doc.source->assetId.isEmpty());
        QVERIFY(h.main->findChild<QLineEdit*>(QStringLiteral("search"))->text().isEmpty());

        // A photo: onto the open document, refused by the library.
        const QString photo = h.f.dir.filePath(QStringLiteral("diagram.png"));
        QImage(4, 4, QImage::Format_RGB32).save(photo);
        QSignalSpy placed(h.main->workspace(), &WorkspaceView::imageDropped);
        h.main->fileDropped(photo);
        QCOMPARE(placed.count(), 1);
        h.main->showLibrary();
        h.main->fileDropped(photo);
        QCOMPARE(placed.count(), 1);
        QVERIFY(toastTexts(*h.main).contains(QStringLiteral("bad: That is not a PDF.")));
    }
};

QTEST_MAIN(TestImporter)
#include "tst_importer.moc"
