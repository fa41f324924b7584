// The editor on real documents: opening (reconciling with the file, at the top, laid out before painting),
// painting near the view only, zoom that keeps the reader's place, page controls and labels, paged view,
// undo of a page change, and closing at once after a change.
#include "editor/answers.h"
#include "editor/editor.h"
#include "editor/page_rail.h"
#include "editor/page_scrubber.h"
#include "editor/sheet.h"
#include "editor/sheet_painter.h"
#include "editor/stage.h"
#include "model/catalogues.h"
#include "model/ids.h"
#include "model/page_ops.h"
#include "pdf_fixture.h"
#include "workspace_fixture.h"
#include "store/device_prefs.h"
#include "store/document_store.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtTest>

using namespace wn;

using namespace wn::testing;

namespace {

// A one-page worksheet opened and painted.
void openPrint(Workspace& w, const QByteArray& bytes) {
    Document doc = pdfDoc(bytes, 1, 595.28, 841.89);
    w.store.putDoc(doc);
    w.editor->openDocument(doc, bytes);
    QTRY_VERIFY(w.sheet(1)->painted());
}

// A point of page 1, in points, as the sheet's own pixels.
QPointF onSheet(const Workspace& w, double x, double y) {
    const SheetBox& box = w.editor->layout().boxes[0];
    const double scale = w.editor->layout().scale;
    return {box.toScreenX(x, scale) - box.left, box.toScreenY(y, scale) - box.top};
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT
  private slots:
    // The stack stands at its true size before anything paints, and a newly opened document starts at its
    // top.
    void opensAtTheTopLaidOutFirst() {
        Workspace w;
        Document first = blankDoc(6);
        w.store.putDoc(first);
        w.editor->openDocument(first, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        w.bar()->setValue(w.bar()->maximum());
        Document second = blankDoc(8);
        w.store.putDoc(second);
        w.editor->openDocument(second, {});
        QCOMPARE(w.bar()->value(), 0);
        const SheetLayout& l = w.editor->layout();
        QCOMPARE(w.editor->stage()->height(), l.stage.height());
        QCOMPARE(l.boxes.size(), 8);
        QVERIFY(!w.sheet(8)->painted());
        QCOMPARE(w.c.docName->text(), QStringLiteral("Notes"));
        QCOMPARE(w.c.saveState->text(), QStringLiteral("Saved"));
        QCOMPARE(w.c.pageLabel->text(), QStringLiteral("1 / 8"));
        QVERIFY(!w.c.previous->isEnabled());
        QVERIFY(w.c.next->isEnabled());
    }

    // The stored Typing settings are what the first answer of the first document starts as.
    void storedTypingSettingsApplyFromTheFirstDocument() {
        Workspace w;
        w.store.putSettings(QJsonObject{
            {"typing", QJsonObject{{"colour", "#1d4ed8"}, {"fontFamily", "serif"}, {"size", 14}}}});
        Document doc = blankDoc(1);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QCOMPARE(w.editor->answers().defaults().colour, QStringLiteral("#1d4ed8"));
        QCOMPARE(w.editor->answers().defaults().fontFamily, QStringLiteral("serif"));
        QCOMPARE(w.editor->answers().defaults().size, 14.0);
        QCOMPARE(w.editor->noteView(), NoteView::Seamless);
    }

    // The stored default note view is the one the first document opens in.
    void storedNoteViewApplies() {
        Workspace w;
        w.store.putSettings(QJsonObject{{"documents", QJsonObject{{"noteView", "paged"}}}});
        Document doc = blankDoc(3);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QCOMPARE(w.editor->noteView(), NoteView::Paged);
        QCOMPARE(w.editor->layout().boxes.size(), 3);
        QVERIFY(!w.editor->layout().boxes[1].shown);
    }

    // A record from the first store layout (no sizes) and a reissued worksheet with a new page are brought in
    // line with the file on opening, and saved at once.
    void reconcilesWithTheFile_data() {
        QTest::addColumn<int>("storedPages");
        QTest::addColumn<double>("storedWidth");
        QTest::newRow("sizes missing") << 2 << 0.0;
        QTest::newRow("a page added to the file") << 1 << 595.0;
    }
    void reconcilesWithTheFile() {
        QFETCH(int, storedPages);
        QFETCH(double, storedWidth);
        Workspace w;
        const QByteArray bytes = fixturePdf({textPage("One"), textPage("Two")});
        Document doc = pdfDoc(bytes, storedPages, storedWidth, storedWidth);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, bytes);
        QTRY_COMPARE(w.store.getDoc(doc.id)->pages.size(), 2);
        QTRY_COMPARE(w.store.getDoc(doc.id)->pages[0].width, 595.28);
        const Document stored = *w.store.getDoc(doc.id);
        for (const Page& p : stored.pages) {
            QCOMPARE(p.width, 595.28);
            QCOMPARE(p.height, 841.89);
        }
        QCOMPARE(w.editor->currentDoc()->pages.size(), 2);
        QTRY_VERIFY(w.sheet(2)->painted() || w.sheet(1)->painted());
    }

    // Bringing the pages in line with the file is not the student's edit: an edit made while the file was
    // still being read, then undone, leaves the pages reconciled.
    void undoKeepsTheReconciliation() {
        Workspace w;
        const QByteArray bytes = fixturePdf({textPage("One"), textPage("Two")});
        Document doc = pdfDoc(bytes, 1, 595.0, 595.0);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, bytes);
        w.editor->edit([](QVector<Page>& pages) { pages[0].objects.append(makeTextObject(72, 700, 200, {.text = "x"})); });
        QTRY_COMPARE(w.editor->currentDoc()->pages.size(), 2);
        w.editor->undo();
        QCOMPARE(w.editor->currentDoc()->pages.size(), 2);
        QCOMPARE(w.editor->currentDoc()->pages[0].width, 595.28);
        QVERIFY(w.editor->currentDoc()->pages[0].objects.isEmpty());
    }

    // A worksheet file that cannot be read is said once, and its pages show as paper rather than waiting for
    // ever; the answers on them stay.
    void anUnreadableFileShowsPaperAndSaysSo() {
        Workspace w;
        const QByteArray bytes = "%PDF-1.7\n\x01\x02 not a PDF";
        Document doc = pdfDoc(bytes, 2, 595.28, 841.89);
        doc.pages[0].objects.append(makeTextObject(72, 700, 200, {.text = "kept"}));
        w.store.putDoc(doc);
        QSignalSpy told(w.editor.get(), &Editor::toast);
        w.editor->openDocument(doc, bytes);
        QTRY_VERIFY(w.sheet(1)->painted());
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), WORKSHEET_UNREADABLE);
        QCOMPARE(qGray(w.sheet(1)->picture().pixel(10, 10)), 255);
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.first().text, QStringLiteral("kept"));
    }

    // Only sheets near the view hold pictures; far ones are let go.
    void paintsNearTheViewOnly() {
        Workspace w;
        Document doc = blankDoc(30);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        w.editor->setZoom(MAX_ZOOM);
        QTRY_VERIFY(w.sheet(1)->painted());
        QVERIFY(w.editor->paintedSheets() <= 4);
        w.bar()->setValue(w.bar()->maximum());
        QTRY_VERIFY_WITH_TIMEOUT(w.sheet(30)->painted(), 20000);
        QVERIFY(!w.sheet(1)->painted());
        QVERIFY(w.editor->paintedSheets() <= 4);
    }

    // Zooming in the middle of page 7 of 12 leaves page 7 in view at the same place; zoom stops at the
    // limits.
    void zoomKeepsThePlace() {
        Workspace w;
        Document doc = blankDoc(12);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        const SheetBox seven = w.editor->layout().boxes[6];
        const int offset = w.editor->stage()->y();
        w.bar()->setValue(offset + seven.top + seven.height / 2);
        QTRY_COMPARE(w.editor->currentPageNumber(), 7);
        w.editor->setZoom(2);
        const SheetBox after = w.editor->layout().boxes[6];
        QVERIFY(qAbs(w.bar()->value() - (offset + after.top + after.height / 2)) <= 1);
        QCOMPARE(w.c.zoomLabel->text(), QStringLiteral("200%"));
        for (int i = 0; i < 20; ++i)
            w.c.zoomIn->click();
        QCOMPARE(w.editor->zoom(), MAX_ZOOM);
        for (int i = 0; i < 20; ++i)
            w.c.zoomOut->click();
        QCOMPARE(w.editor->zoom(), MIN_ZOOM);
        QCOMPARE(w.editor->currentDoc()->settings.zoom, MIN_ZOOM);
    }

    // The printed words lie over their glyphs at the current scale: a drag across them selects them.
    void printedWordsAreSelectable() {
        Workspace w;
        openPrint(w, fixturePdf({textPage("Photosynthesis", 72, 700)}));
        const SheetBox& box = w.editor->layout().boxes[0];
        const double scale = w.editor->layout().scale;
        // From just before the word's start to past its end, on its baseline's line (24-point text).
        const QPointF from = onSheet(w, 70, 708), to = onSheet(w, 300, 708);
        w.sheet(1)->selectText(from, to);
        QCOMPARE(w.sheet(1)->selectedText(), QStringLiteral("Photosynthesis"));
        // Halfway along the word selects its first half only.
        const double middle = box.toScreenX(72 + 80, scale) - box.left;
        w.sheet(1)->selectText(from, QPointF(middle, from.y()));
        const QString half = w.sheet(1)->selectedText();
        QVERIFY(half.size() > 3 && half.size() < 12);
        QVERIFY(QStringLiteral("Photosynthesis").startsWith(half));
    }

    // A printed line whose runs sit a little apart (a raised term, a run set elsewhere on the same baseline)
    // is copied as one line; the next line of print starts a new one.
    void copiedTextKeepsALineTogether() {
        Workspace w;
        openPrint(w, fixturePdf({{"BT /F1 12 Tf 72 700 Td (Harga RM) Tj 4 Ts (x) Tj 0 Ts ET "
                                  "BT /F1 12 Tf 140 700 Td (dan y) Tj ET "
                                  "BT /F1 12 Tf 72 680 Td (Jawab) Tj ET"}}));
        w.sheet(1)->selectText(onSheet(w, 70, 704), onSheet(w, 110, 684));
        QCOMPARE(w.sheet(1)->selectedText(), QStringLiteral("Harga RMx dan y\nJawab"));
    }

    // The page label names pages as the file prints them.
    void labelsFromTheFile() {
        Workspace w;
        const QByteArray bytes = fixturePdf({textPage("i"), textPage("ii"), textPage("iii"), textPage("1")},
                                            "/PageLabels << /Nums [0 << /S /r >> 3 << /S /D >> ] >>");
        Document doc = pdfDoc(bytes, 4, 595.28, 841.89);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, bytes);
        QTRY_VERIFY(w.editor->currentDoc()->pages[2].from->label.has_value());
        w.editor->goToPage(3, false);
        QCOMPARE(w.c.pageLabel->text(), QStringLiteral("iii / 4"));
        QCOMPARE(w.c.pageLabel->toolTip(), QStringLiteral("Page iii — sheet 3 of 4"));
        QVERIFY(w.c.rail->button(3));
    }

    // Paged view shows one sheet; the arrow keys turn pages.
    void pagedView() {
        Workspace w;
        Document doc = blankDoc(3);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        w.editor->setNoteView(NoteView::Paged);
        QTRY_VERIFY(w.sheet(1)->isVisible()); // brought in as the view settles
        QVERIFY(!w.sheet(3)->isVisible());
        QVERIFY(!w.sheet(2)->isVisible());
        w.c.canvas->setFocus();
        QTest::keyClick(w.c.canvas, Qt::Key_Right);
        QCOMPARE(w.editor->currentPageNumber(), 2);
        QTRY_VERIFY(w.sheet(2)->isVisible());
        QVERIFY(!w.sheet(1)->isVisible());
        QCOMPARE(w.editor->stage()->height(), w.editor->layout().boxes[1].height);

        // A swipe to the left goes forward; one too short, or too steep, does nothing.
        QPointingDevice* finger = QTest::createTouchDevice();
        QWidget* viewport = w.c.canvas->viewport();
        const auto swipe = [&](QPoint from, QPoint to) {
            QTest::touchEvent(viewport, finger).press(0, from);
            QTest::touchEvent(viewport, finger).move(0, to);
            QTest::touchEvent(viewport, finger).release(0, to);
        };
        swipe({400, 300}, {320, 310});
        QCOMPARE(w.editor->currentPageNumber(), 3);
        swipe({400, 300}, {350, 300});
        swipe({400, 300}, {330, 400});
        QCOMPARE(w.editor->currentPageNumber(), 3);
        swipe({300, 300}, {400, 300});
        QCOMPARE(w.editor->currentPageNumber(), 2);
    }

    // A page removed through the editor comes back in place with its objects on undo, and goes again on redo.
    void undoBringsADeletedPageBack() {
        Workspace w;
        Document doc = blankDoc(3);
        PageObject note;
        note.id = QStringLiteral("n1");
        note.type = QStringLiteral("text");
        note.text = QStringLiteral("keep me");
        doc.pages[1].objects.append(note);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QVERIFY(!w.c.undo->isEnabled());
        w.editor->edit([](QVector<Page>& pages) { pages.removeAt(1); });
        QCOMPARE(w.editor->layout().boxes.size(), 2);
        QVERIFY(w.c.undo->isEnabled());
        w.c.canvas->setFocus();
        QTest::keyClick(w.c.canvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.editor->currentDoc()->pages.size(), 3);
        QCOMPARE(w.editor->currentDoc()->pages[1].objects.first().text, QStringLiteral("keep me"));
        QCOMPARE(w.editor->layout().boxes.size(), 3);
        QTest::keyClick(w.c.canvas, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.editor->currentDoc()->pages.size(), 2);
    }

    // A scanned page's photo is read and decoded by a worker: with every photo worker held busy, the page
    // stays unpainted while the interface goes on, and paints once a worker is free.
    void scannedPhotoIsDecodedOffTheInterfaceThread() {
        Workspace w;
        QImage photo(600, 800, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        photo.save(&png, "PNG");
        Asset asset;
        asset.id = QStringLiteral("photo1");
        asset.blob = png.data();
        asset.mime = QStringLiteral("image/png");
        w.store.putAsset(asset);
        Document doc = makeScanDocument(QStringLiteral("Scan"), asset.id, 600, 800);
        w.store.putDoc(doc);

        QThreadPool& pool = w.editor->painter().photoWorkers();
        QSemaphore release;
        const int workers = pool.maxThreadCount();
        for (int i = 0; i < workers; ++i)
            pool.start([&release] { release.acquire(); });
        const auto unblock = qScopeGuard([&] { release.release(workers); }); // even when a check fails
        w.editor->openDocument(doc, {});
        QTest::qWait(200);
        QCOMPARE(w.editor->paintedSheets(), 0);
        release.release(workers);
        QTRY_COMPARE(w.editor->paintedSheets(), 1);
        QCOMPARE(w.sheet(1)->picture().pixelColor(10, 10), QColor(Qt::darkCyan));
    }

    // Closing a moment after a change keeps the change.
    void closingRightAfterAChange() {
        Workspace w;
        Document doc = blankDoc(2);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        w.editor->edit([](QVector<Page>& pages) { pages[0].objects.append(PageObject{}); });
        QCOMPARE(w.c.saveState->text(), QStringLiteral("Saving…"));
        QTest::qWait(1);
        w.editor->closeDocument();
        QCOMPARE(w.store.getDoc(doc.id)->pages[0].objects.size(), 1);
        QCOMPARE(w.c.docName->text(), QString());
    }
};

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
