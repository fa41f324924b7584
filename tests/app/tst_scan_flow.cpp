// A new document from a photographed worksheet: stored as a scan document at 150 pixels per inch with its
// preview, opened, then read for its title, subject and blanks, the blanks offered at once; a blank sheet, a
// failing photo and a missing camera.
#include "app/main_window.h"
#include "app/scan_flow.h"
#include "app/workspace_view.h"
#include "app_fixture.h"
#include "editor/area_box.h"
#include "editor/editor.h"
#include "editor/stage.h"
#include "images/image_file.h"
#include "model/page.h"
#include "importing/scan_reading.h"
#include "model/catalogues.h"
#include "ui/toast.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace wn;

namespace {

const QString PHOTO = QStringLiteral(WN_TEST_DATA "/scans/01_science_wood_fill.jpg");

QStringList toastTexts(MainWindow& main) {
    QStringList texts;
    for (Toast* t : main.toasts()->toasts()) texts << QStringLiteral("%1: %2").arg(t->kind(), t->text());
    return texts;
}

// A corrected page as the corner step hands it over.
CapturedPage capturedPage(const QImage& image) {
    CapturedPage page;
    page.width = image.width();
    page.height = image.height();
    QBuffer buffer(&page.blob);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return page;
}

const QString HEADING = QStringLiteral("Form 2 Science: Energy and Forces");
// Where the worksheet below prints "Name:" and the underscores after it, in its pixels.
const QRect NAME_LINE(150, 300, 620, 30);

// A worksheet as a straightened scan shows it: a heading in large type, "Name: ____" and three questions.
QImage renderedWorksheet() {
    QImage sheet(1273, 1800, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    p.setFont(font);
    p.drawText(150, 200, HEADING);
    font.setPixelSize(26);
    p.setFont(font);
    p.drawText(NAME_LINE, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Name: ____________________"));
    const QStringList questions = {"1. What is kinetic energy? Explain with an example.",
                                   "2. State the unit of force and name the instrument used.",
                                   "3. A ball rolls down a slope. Describe the energy changes."};
    for (int i = 0; i < questions.size(); ++i) p.drawText(150, 420 + 60 * i, questions[i]);
    return sheet;
}

struct Harness {
    AppFixture f;
    MainWindow main{*f.store, *f.prefs};
    ScanFlow* flow = main.scanFlow();
    QString source = QStringLiteral("photo");
    QString picked = PHOTO;
    int adjusted = 0;
    QStringList noticesAtCorners; // the notifications still on show while the corners are adjusted

    Harness() {
        main.show();
        flow->askSource = [this] { return source; };
        flow->pickPhoto = [this] { return picked; };
        // The corner step confirms what was found.
        flow->adjust = [this](const QImage& photo, const PhotoCorners& corners) -> std::optional<CapturedPage> {
            ++adjusted;
            for (Toast* t : main.toasts()->toasts())
                if (!t->isLeaving()) noticesAtCorners << t->text();
            return finishScan(photo, corners.quad);
        };
    }
};

} // namespace

class TestScanFlow : public QObject {
    Q_OBJECT
  private slots:
    void photoBecomesAFiledScanDocument() {
        Harness h;
        QSignalSpy read(h.flow, &ScanFlow::read);
        h.flow->createFromScan();
        // The student writes before the page has been read; undoing that later keeps what was read.
        QTRY_VERIFY(h.main.workspace()->document());
        Editor* editor = h.main.workspace()->editor();
        editor->editObjects([](QVector<Page>& pages) { pages[0].objects.append(makeTextObject(60, 700, 200, {})); });
        QVERIFY(read.wait(60000));
        QCOMPARE(h.adjusted, 1);
        QCOMPARE(h.noticesAtCorners, QStringList()); // "Finding the page edges…" is over by then
        editor->undo();
        QVERIFY(editor->document()->pages[0].objects.isEmpty());
        QVERIFY(!editor->document()->pages[0].ocrText.isEmpty());

        const QVector<Document> docs = h.f.store->listDocs();
        QCOMPARE(docs.size(), 1);
        const Document doc = *h.main.workspace()->document(); // open, and holding what was read
        QCOMPARE(doc.id, docs.first().id);
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(std::abs(doc.pages[0].width - 1273 * 72.0 / 150) < 0.01);
        QVERIFY(std::abs(doc.pages[0].height - 864) < 0.01);
        const std::optional<Asset> asset = h.f.store->getAsset(doc.pages[0].from->assetId);
        QVERIFY(asset);
        QCOMPARE(asset->docId.value_or(QString()), doc.id);
        QCOMPARE(asset->mime, QString("image/jpeg"));
        QVERIFY(h.f.store->getThumb(doc.id));

        // Read: the page's words and what they say about it. Its heading is its title; its words point at
        // Chemistry, but not surely enough to file it without asking.
        QVERIFY2(doc.pages[0].ocrText.contains("Acids and Alkalis"), qPrintable(doc.pages[0].ocrText));
        QCOMPARE(doc.title, QString("Year 8 Science: Acids and Alkalis"));
        QVERIFY(doc.detected.wordCount > 100);
        QCOMPARE(doc.detected.language.value_or(QString()), QString("English"));
        QCOMPARE(doc.detected.confidence, QString("low"));
        QCOMPARE(doc.category, UNSORTED);
        QVERIFY2(toastTexts(h.main).contains("info: " + READ_UNSORTED), qPrintable(toastTexts(h.main).join('|')));
        // What was read reaches the store with the next save.
        h.main.workspace()->editor()->flush();
        QCOMPARE(h.f.store->getDoc(doc.id)->category, doc.category);
        QCOMPARE(h.f.store->getDoc(doc.id)->pages[0].ocrText, doc.pages[0].ocrText);
    }

    // Read like a PDF: the heading titles and files it. The blank after "Name:" is kept on the page, so it
    // is there when the document opens again, and the editor offers it as soon as it is read.
    void aScannedWorksheetIsTitledAndOffersItsBlanks() {
        Harness h;
        QSignalSpy read(h.flow, &ScanFlow::read);
        h.flow->storeScan(capturedPage(renderedWorksheet()));
        QVERIFY(read.wait(60000));
        Editor* editor = h.main.workspace()->editor();
        const Document doc = *editor->document();
        QCOMPARE(doc.title, HEADING);
        QCOMPARE(doc.category, QString("Physics"));

        // Just after "Name:", in the page's points with y up.
        const double s = doc.pages[0].width / 1273;
        const QPointF afterName((NAME_LINE.left() + 120) * s, doc.pages[0].height - NAME_LINE.center().y() * s);
        const auto holdsName = [&](const AnswerArea& a) {
            return QRectF(a.x, a.y, a.w, a.h).contains(afterName) && a.tier != QLatin1String("ignored");
        };
        const QVector<AnswerArea>& areas = doc.pages[0].ocrAreas;
        QVERIFY2(std::any_of(areas.cbegin(), areas.cend(), holdsName), qPrintable(QString::number(areas.size())));
        const QList<AreaBox*> shown = editor->stage()->overlay()->findChildren<AreaBox*>();
        QVERIFY(std::any_of(shown.cbegin(), shown.cend(), [&](AreaBox* box) { return holdsName(box->area()); }));

        editor->flush();
        QCOMPARE(h.f.store->getDoc(doc.id)->pages[0].ocrAreas.size(), areas.size());
    }

    void blankSheetStaysUnsorted() {
        Harness h;
        QImage blank(1273, 1800, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QSignalSpy read(h.flow, &ScanFlow::read);
        h.flow->storeScan(capturedPage(blank));
        QVERIFY(read.wait(60000));
        const Document doc = *h.main.workspace()->document();
        QCOMPARE(doc.title, SCAN_TITLE);
        QCOMPARE(doc.category, UNSORTED);
        QVERIFY(toastTexts(h.main).contains("warn: " + NO_TEXT_READ));
    }

    void failuresAreReported() {
        Harness h;
        h.picked = QStringLiteral(WN_TEST_DATA "/scans/README.md"); // not a photo
        h.flow->createFromScan();
        QTRY_VERIFY(toastTexts(h.main).contains("bad: That image could not be opened."));
        QCOMPARE(h.adjusted, 0);

        h.source = QStringLiteral("camera");
        h.flow->capture = []() -> std::optional<CapturedPage> {
            throw ScanError("This device has no camera that can be used here.");
        };
        h.flow->createFromScan();
        QVERIFY(toastTexts(h.main).contains("bad: This device has no camera that can be used here."));
        // Cancelled at the camera, or at the source question: nothing happens and nothing is said.
        const int said = toastTexts(h.main).size();
        int captured = 0;
        h.flow->capture = [&captured] {
            ++captured;
            return std::optional<CapturedPage>();
        };
        h.flow->createFromScan();
        QCOMPARE(captured, 1);
        h.source.clear();
        h.flow->createFromScan();
        QCOMPARE(captured, 1);
        QVERIFY(h.f.store->listDocs().isEmpty());
        QCOMPARE(toastTexts(h.main).size(), said);
    }

    // "Scan a page with the camera" in an open notebook: the page goes in after the current one at once, its
    // blanks show as answer areas when it is read, and the still-unsorted notebook is filed by its text. A
    // camera that cannot be used is reported and nothing is added.
    void aPageScannedIntoAnOpenDocument() {
        Harness h;
        Document notebook = makeBlankDocument(QStringLiteral("Forces and motion"), QStringLiteral("ruled"), QStringLiteral("a4"), 2);
        h.f.store->putDoc(notebook);
        h.main.openDocument(notebook, {});
        Editor* editor = h.main.workspace()->editor();
        QTRY_VERIFY(editor->document());
        h.flow->capture = [] { return std::optional<CapturedPage>(capturedPage(renderedWorksheet())); };
        QSignalSpy read(h.flow, &ScanFlow::pageRead);
        h.main.findChild<QAbstractButton*>(QStringLiteral("addScan"))->click();

        QCOMPARE(editor->document()->pages.size(), 3);
        QCOMPARE(editor->currentPageNumber(), 2);
        const Page added = editor->document()->pages[1];
        QVERIFY(isScanPage(added));
        QVERIFY(std::abs(added.width - 1273 * 72.0 / 150) < 0.01);
        QCOMPARE(h.f.store->getAsset(added.from->assetId)->docId.value_or(QString()), notebook.id);

        QVERIFY(read.wait(60000));
        const Page now = editor->document()->pages[1];
        QVERIFY(now.ocrText.contains(QLatin1String("kinetic energy")));
        QVERIFY(!now.ocrAreas.isEmpty());
        const QList<AreaBox*> shown = editor->stage()->overlay()->findChildren<AreaBox*>();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(editor->document()->category, QString("Physics"));
        QVERIFY(toastTexts(h.main).contains("ok: Filed under Physics."));
        editor->undo(); // the page goes; what was read was never the student's edit
        QCOMPARE(editor->document()->pages.size(), 2);

        h.flow->capture = []() -> std::optional<CapturedPage> {
            throw ScanError("This device has no camera that can be used here.");
        };
        h.main.findChild<QAbstractButton*>(QStringLiteral("addScan"))->click();
        QVERIFY(toastTexts(h.main).contains("bad: This device has no camera that can be used here."));
        QCOMPARE(editor->document()->pages.size(), 2);
    }
};

QTEST_MAIN(TestScanFlow)
#include "tst_scan_flow.moc"
