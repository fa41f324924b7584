// Handing in and exporting from the workspace: the finished file is written whole under the chosen name and
// reads back with the answers, the document remembers when it was handed in, a cancel or a failure writes
// nothing and changes nothing, and page pictures never overwrite a file already there.
#include "app/hand_in.h"
#include "app/main_window.h"
#include "app/workspace_view.h"
#include "app_fixture.h"
#include "editor/editor.h"
#include "model/ids.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"
#include "ui/toast.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QtTest>

using namespace wn;

namespace {

struct Harness {
    AppFixture f;
    QTemporaryDir out;
    std::unique_ptr<MainWindow> main;
    HandIn* handIn = nullptr;
    QStringList offered; // the names the save dialog was offered
    QString answerWith;  // what the stand-in save dialog answers: a path, or empty for a cancel
    QByteArray pdf = fixturePdf({textPage("Rivers 1"), textPage("Rivers 2"), textPage("Rivers 3")});
    Document doc;

    explicit Harness(const QString& answer = QStringLiteral("Rivers, done")) {
        doc = riversWorksheet(pdf, 3);
        doc.pages[0].objects.append(makeTextObject(72, 600, 300, {.text = answer}));
        f.store->putDoc(doc);
        main = std::make_unique<MainWindow>(*f.store, *f.prefs);
        main->show();
        main->workspace()->openDocument(doc, pdf);
        handIn = main->handIn();
        handIn->choosePath = [this](const QString& suggested) {
            offered << QFileInfo(suggested).fileName();
            return answerWith;
        };
        handIn->pictureFolder = out.filePath(QStringLiteral("pictures"));
    }
    QStringList toasts() const {
        QStringList texts;
        for (Toast* t : main->toasts()->toasts())
            texts << QStringLiteral("%1: %2").arg(t->kind(), t->text());
        return texts;
    }
    std::optional<qint64> handedInAt() const { return f.store->getDoc(doc.id)->handedInAt; }
    // Runs an export to its end; whether it wrote a file.
    bool run(const std::function<void(const std::function<void(bool)>&)>& start) {
        std::optional<bool> result;
        start([&](bool written) { result = written; });
        return QTest::qWaitFor([&] { return result.has_value(); }, 20000) && *result;
    }
};

QString pdfText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto pdf = PdfDocument::open(file.readAll());
    QString text;
    for (const TextLine& line : pdf->textLayer(0))
        for (const TextChar& c : line.chars)
            text += c.text;
    return text;
}

} // namespace

class TestHandIn : public QObject {
    Q_OBJECT
  private slots:
    // Hand in asks nothing but where: the default name, every page, the answers in the file, and the document
    // stamped as handed in (again on a second hand-in).
    void handInWritesTheFileAndStamps() {
        Harness h;
        h.answerWith = h.out.filePath(QStringLiteral("handed.pdf"));
        QVERIFY(h.run([&](const auto& done) {
            h.handIn->exportChoice(defaultExportChoice(*h.main->workspace()->document(), Settings{}), done);
        }));
        QCOMPARE(h.offered, QStringList{QStringLiteral("Rivers (completed).pdf")});
        QVERIFY(pdfText(h.answerWith).remove(QLatin1Char(' ')).contains(QStringLiteral("Rivers,done")));
        QVERIFY(h.toasts().contains(QStringLiteral("ok: Exported 3 pages, 1 answer.")));
        QVERIFY(!h.handedInAt());

        QSignalSpy handed(h.handIn, &HandIn::handedIn);
        h.handIn->handIn();
        QVERIFY(handed.wait(20000));
        const std::optional<qint64> first = h.handedInAt();
        QVERIFY(first);
        QCOMPARE(h.main->workspace()->document()->handedInAt, first); // the editor's copy keeps it
        QTest::qWait(5);
        h.handIn->handIn();
        QVERIFY(handed.wait(20000));
        QVERIFY(*h.handedInAt() > *first);
    }

    // With the student's name set, the file carries it before the title.
    void theStudentsNameLeads() {
        Harness h;
        h.f.store->putSettings(QJsonObject{{"documents", QJsonObject{{"studentName", "  Nur Aisyah "}}}});
        h.answerWith = h.out.filePath(QStringLiteral("x.pdf"));
        QSignalSpy handed(h.handIn, &HandIn::handedIn);
        h.handIn->handIn();
        QVERIFY(handed.wait(20000));
        QCOMPARE(h.offered, QStringList{QStringLiteral("Nur Aisyah — Rivers.pdf")});
    }

    // A cancelled dialog, text no font can write, or a folder that cannot be written: no file under the
    // name, and the document not handed in.
    void nothingWrittenNothingChanged_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << "Rivers" << QString() << true << QString();
        QTest::newRow("no font for it") << "Rivers 😀" << "x.pdf" << false
                                        << "bad: Cannot export — these characters need a font Wispel Notes does "
                                           "not bundle yet: 😀";
        QTest::newRow("folder gone") << "Rivers" << "gone/x.pdf" << true << "bad: Export failed";
    }
    void nothingWrittenNothingChanged() {
        QFETCH(QString, answer);
        QFETCH(QString, path);
        QFETCH(bool, asked);
        QFETCH(QString, message);
        Harness h(answer);
        h.answerWith = path.isEmpty() ? QString() : h.out.filePath(path);
        std::optional<bool> written;
        h.handIn->exportChoice(defaultExportChoice(*h.main->workspace()->document(), Settings{}),
                               [&](bool w) { written = w; });
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 20000);
        QVERIFY(!*written);
        QCOMPARE(h.offered.size(), asked ? 1 : 0);
        if (!message.isEmpty()) QCOMPARE(h.toasts().filter(message).size(), 1);
        QVERIFY(!h.handedInAt());
        QCOMPARE(QDir(h.out.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        if (message.isEmpty()) QVERIFY(h.toasts().filter(QStringLiteral("ok:")).isEmpty());
    }

    // Leaving a locked document while its PDF is being built: only the hand-in time is written, on the record
    // as stored, and every page is still there.
    void handInAfterLeavingALockedDocument() {
        Harness h;
        h.main->showLibrary();
        h.doc.category = QStringLiteral("Biology");
        h.f.store->putDoc(h.doc);
        QString biology;
        for (const Category& c : h.f.store->listCategories())
            if (c.name == h.doc.category) biology = c.id;
        h.f.store->lockCategory(biology, QStringLiteral("pw"));
        h.main->workspace()->openDocument(*h.f.store->getDocForOpening(h.doc.id), h.pdf);
        h.answerWith = h.out.filePath(QStringLiteral("handed.pdf"));
        QSignalSpy handed(h.handIn, &HandIn::handedIn);
        h.handIn->handIn();
        h.main->showLibrary();
        QVERIFY(handed.wait(20000));
        QVERIFY(h.handedInAt());
        QVERIFY(h.f.store->getDoc(h.doc.id)->pages.isEmpty()); // still sealed
        const Document opened = *h.f.store->getDocForOpening(h.doc.id);
        QCOMPARE(opened.pages.size(), 3);
        QCOMPARE(opened.pages[0].objects.value(0).text, QStringLiteral("Rivers, done"));
    }

    // The finished PDF never takes the place of the worksheet it was made from, by whatever path it is
    // named; a file that is not the worksheet is replaced as asked.
    void neverOverTheWorksheet_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refused");
        QTest::newRow("its own file") << "sheets/rivers.pdf" << true;
        QTest::newRow("by another path") << "sheets/../sheets/./rivers.pdf" << true;
        QTest::newRow("a link to it") << "link.pdf" << true;
        QTest::newRow("a copy of it") << "copy.pdf" << true;
        QTest::newRow("another file") << "other.pdf" << false;
    }
    void neverOverTheWorksheet() {
        QFETCH(QString, target);
        QFETCH(bool, refused);
        Harness h;
        QDir(h.out.path()).mkpath(QStringLiteral("sheets"));
        const QString original = h.out.filePath(QStringLiteral("sheets/rivers.pdf"));
        for (const QString& name : {original, h.out.filePath(QStringLiteral("copy.pdf"))}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(h.pdf);
        }
        QFile other(h.out.filePath(QStringLiteral("other.pdf")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("an older export");
        other.close();
        QVERIFY(QFile::link(original, h.out.filePath(QStringLiteral("link.pdf"))));
        Document linked = *h.main->workspace()->document();
        linked.source->handle = original;
        h.f.store->putDoc(linked);
        h.main->workspace()->openDocument(linked, h.pdf);

        h.answerWith = h.out.filePath(target);
        QSignalSpy handed(h.handIn, &HandIn::handedIn);
        std::optional<bool> written;
        h.handIn->exportChoice(defaultExportChoice(linked, Settings{}), [&](bool w) { written = w; });
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 20000);
        QCOMPARE(*written, !refused);
        QFile read(original);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), h.pdf);
        QCOMPARE(h.toasts().filter(QStringLiteral("bad: The finished PDF cannot replace the worksheet")).size(),
                 refused ? 1 : 0);
        if (!refused) QVERIFY(pdfText(h.answerWith).contains(QStringLiteral("Rivers")));
    }

    // Pictures of pages 2 and 3, one file each, named after the pages; a file already there is kept.
    void pagePictures() {
        Harness h;
        QDir().mkpath(h.handIn->pictureFolder);
        QFile existing(QDir(h.handIn->pictureFolder).filePath(QStringLiteral("Rivers — page 2.png")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        ExportChoice choice = defaultExportChoice(*h.main->workspace()->document(), Settings{});
        choice.format = QStringLiteral("png");
        choice.fileName = QStringLiteral("Rivers.PDF");
        choice.pageNumbers = {2, 3};
        QVERIFY(h.run([&](const auto& done) { h.handIn->exportChoice(choice, done); }));
        QStringList files = QDir(h.handIn->pictureFolder).entryList(QDir::Files);
        files.sort();
        QCOMPARE(files, (QStringList{"Rivers — page 2 (2).png", "Rivers — page 2.png", "Rivers — page 3.png"}));
        QCOMPARE(QFileInfo(existing.fileName()).size(), 4);
        QImage picture(QDir(h.handIn->pictureFolder).filePath(QStringLiteral("Rivers — page 3.png")));
        QCOMPARE(picture.width(), int(std::ceil(595.28 / 72 * 150))); // 150 dpi, rounded up
        // The notice says where the pictures went, and a click on it opens that folder.
        const QString notice = QStringLiteral("Exported 2 images, one per page. They are in pictures — click to open "
                                              "the folder.");
        QVERIFY2(h.toasts().contains(QStringLiteral("ok: ") + notice), qPrintable(h.toasts().join('\n')));
        QStringList opened;
        h.handIn->openFolder = [&](const QString& folder) { opened << folder; };
        for (Toast* t : h.main->toasts()->toasts())
            if (t->text() == notice) QTest::mouseClick(t, Qt::LeftButton);
        QCOMPARE(opened, QStringList{h.handIn->pictureFolder});
        QVERIFY(!h.handedInAt());
    }
};

QTEST_MAIN(TestHandIn)
#include "tst_hand_in.moc"
