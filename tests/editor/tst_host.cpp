// What every tool and object kind plugs into: the tool table's routing, the object layer, the one selection
// and the sheet painter's ink and night pictures.
#include "editor/answer_field.h"
#include "editor/answers.h"
#include "editor/area_box.h"
#include "editor/night.h"
#include "editor/object_layer.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/tool_icons.h"
#include "editor/tools.h"
#include "editor/worksheet_reading.h"
#include "model/page_object.h"
#include "pdfio/loaded_document.h"
#include "pdf_fixture.h"
#include "workspace_fixture.h"

#include <QPainter>

using namespace wn;
using namespace wn::testing;

namespace {

// A tool's page handler that only counts what reaches it.
struct CountingHandler : PageHandler {
    int presses = 0, releases = 0;
    void press(QPointF) override { ++presses; }
    void drag(QPointF) override {}
    void release(QPointF) override { ++releases; }
};

void clickAt(QWidget* widget, QPoint at) {
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// A page with a printed box (an answer area) and an answer beside it.
Document openSheetWithAnswer(Workspace& w) {
    const QByteArray pdf = fixturePdf({FixturePage{"100 600 300 60 re S"}});
    Document doc = pdfDoc(pdf, 1, 595.28, 841.89);
    doc.pages[0].objects.append(makeTextObject(100, 400, 200));
    w.store.putDoc(doc);
    w.editor->openDocument(doc, pdf);
    [&] { QTRY_VERIFY(!w.editor->stage()->overlay()->findChildren<AreaBox*>().isEmpty()); }();
    return doc;
}

QPoint bareSpot(Workspace& w) {
    const SheetBox& box = w.editor->layout().boxes[0];
    return QPoint(box.left + 40, box.top + 40);
}

} // namespace

class HostTest : public QObject {
    Q_OBJECT
  private slots:
    // A new tool is one entry: its handler gets the page's clicks, its cursor shows, and the layers its routing
    // closes let the pointer through, until Select is taken again.
    void aToolPlugsInAsOneEntry() {
        Workspace w;
        CountingHandler probe;
        ToolEntry entry{QStringLiteral("probe"), QStringLiteral("Probe"), QStringLiteral("Probe the page"),
                        Qt::Key_P, paintSelectIcon, {}, {}};
        entry.handler = &probe;
        entry.cursor = [] { return QCursor(Qt::CrossCursor); };
        w.editor->tools().addTool(entry);
        openSheetWithAnswer(w);
        Overlay* overlay = w.editor->stage()->overlay();

        w.editor->canvas()->setFocus();
        QTest::keyClick(w.editor->canvas(), Qt::Key_P, Qt::AltModifier);
        QCOMPARE(w.editor->tool(), QStringLiteral("probe"));
        QCOMPARE(overlay->cursor().shape(), Qt::CrossCursor);
        const auto passesPointer = [&](auto* widget) { return widget->testAttribute(Qt::WA_TransparentForMouseEvents); };
        for (AreaBox* area : overlay->findChildren<AreaBox*>())
            QVERIFY(passesPointer(area));
        const QList<AnswerField*> fields = overlay->findChildren<AnswerField*>();
        QCOMPARE(fields.size(), 1);
        QVERIFY(passesPointer(fields.first()));

        clickAt(overlay, bareSpot(w));
        QCOMPARE(probe.presses, 1);
        QCOMPARE(probe.releases, 1);
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);

        w.editor->tools().chooseTool(SELECT_TOOL);
        QCOMPARE(overlay->cursor().shape(), Qt::ArrowCursor);
        for (AreaBox* area : overlay->findChildren<AreaBox*>())
            QVERIFY(!passesPointer(area));
        QVERIFY(!passesPointer(overlay->findChildren<AnswerField*>().first()));
        clickAt(overlay, bareSpot(w));
        QCOMPARE(probe.presses, 1);
    }

    // All of a page's objects are mounted in one pass by their z, whatever their kinds; moving and removing
    // work alike for every kind and are undone.
    void objectsOfEveryKindShareOneLayer() {
        Workspace w;
        w.editor->objects().addMounter(ObjectType::Image, [](QWidget* overlay, int, const PageObject& o) {
            auto* view = new QWidget(overlay);
            view->setObjectName(o.id);
            view->show();
            return ObjectLayer::Mounted{view, {view}};
        });
        Document doc = blankDoc(1);
        PageObject top = makeTextObject(100, 700, 200), middle = makeImageObject(100, 600, 80, 60, "asset"),
                   bottom = makeTextObject(100, 500, 200);
        top.z = 2;
        middle.z = 1;
        bottom.z = 0;
        doc.pages[0].objects = {top, middle, bottom};
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        Overlay* overlay = w.editor->stage()->overlay();
        QWidget* picture = overlay->findChild<QWidget*>(middle.id);
        QVERIFY(picture);
        const auto stackIndex = [&](QWidget* view) { return overlay->children().indexOf(view); };
        QList<AnswerField*> answers = overlay->findChildren<AnswerField*>();
        QCOMPARE(answers.size(), 2);
        std::sort(answers.begin(), answers.end(), [](AnswerField* a, AnswerField* b) { return a->y() < b->y(); });
        QVERIFY(stackIndex(answers[1]) < stackIndex(picture));
        QVERIFY(stackIndex(picture) < stackIndex(answers[0]));

        const double scale = w.editor->layout().scale;
        w.editor->objects().move(middle.id, QPointF(20 * scale, -10 * scale));
        const PageObject& moved = w.editor->currentDoc()->pages[0].objects[1];
        QCOMPARE(moved.x, 120.0);
        QCOMPARE(moved.y, 610.0);
        w.editor->objects().remove(middle.id, true);
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 2);
        QVERIFY(!overlay->findChild<QWidget*>(middle.id));
        w.editor->undo();
        w.editor->undo();
        QCOMPARE(w.editor->currentDoc()->pages[0].objects[1].x, 100.0);
        QVERIFY(overlay->findChild<QWidget*>(middle.id));
    }

    // A picked object is let go by Escape, and by a press on the page; with the Text tool that press's click
    // creates nothing.
    void aPickedObjectIsLetGoLikeAnAnswer() {
        Workspace w;
        openSheetWithAnswer(w);
        Selection& selection = w.editor->selection();
        Overlay* overlay = w.editor->stage()->overlay();
        const Picked picked{Picked::Kind::Object, 0, QStringLiteral("a picture"), -1};

        selection.pick(picked);
        w.editor->canvas()->setFocus();
        QTest::keyClick(w.editor->canvas(), Qt::Key_Escape);
        QVERIFY(!selection.hasPicked());

        w.editor->tools().chooseTool(TEXT_TOOL);
        selection.pick(picked);
        clickAt(overlay, bareSpot(w));
        QVERIFY(!selection.hasPicked());
        QCOMPARE(w.editor->currentDoc()->pages[0].objects.size(), 1);
        clickAt(overlay, bareSpot(w));
        QTRY_COMPARE(w.editor->currentDoc()->pages[0].objects.size(), 2);
    }

    // What a tool draws into the page is drawn over the sheet's background as painted, at once and without
    // painting the page again, by day and by night; the night picture is made off the interface thread.
    void inkIsDrawnOverTheBackgroundByDayAndNight() {
        Workspace w;
        bool inked = false;
        w.editor->painter().addInkPainter([&](QPainter& p, const Page&, const SheetBox&, double, bool night) {
            if (inked) p.fillRect(QRect(10, 10, 20, 20), night ? nightColour(Qt::red) : QColor(Qt::red));
        });
        // The scroll bar never comes or goes, so the sheets are laid out once.
        w.c.canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const Document plain =
            makeBlankDocument(QStringLiteral("Notes"), QStringLiteral("plain"), QStringLiteral("a4"), 1);
        w.editor->openDocument(plain, {});
        Sheet* sheet = w.sheet(1);
        QTRY_VERIFY(sheet->painted());
        QVERIFY(sheet->nightBackground().isNull()); // not made while night mode is off
        const qint64 background = sheet->background().cacheKey();
        const double ratio = sheet->picture().devicePixelRatio();
        const QPoint inside = QPoint(20, 20) * ratio;

        inked = true;
        w.editor->painter().repaintPageInk(0);
        QCOMPARE(sheet->picture().pixelColor(inside), QColor(Qt::red));
        QCOMPARE(sheet->background().cacheKey(), background);
        QCOMPARE(sheet->background().pixelColor(inside), QColor(Qt::white));

        w.editor->setNight(true);
        QVERIFY(sheet->nightBackground().isNull());
        QTRY_VERIFY(!sheet->nightBackground().isNull());
        QCOMPARE(sheet->background().cacheKey(), background);
        const QImage shown = sheet->grab().toImage();
        QCOMPARE(shown.pixelColor(QPoint(20, 20) * shown.devicePixelRatio()), nightColour(Qt::red));

        // Painted while night mode is on, a sheet comes with its night picture.
        w.editor->openDocument(plain, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        QVERIFY(!w.sheet(1)->nightBackground().isNull());
        QCOMPARE(w.sheet(1)->nightBackground().pixel(5, 5), nightRgb(w.sheet(1)->background().pixel(5, 5)) | 0xff000000u);
    }

    // A long document shows only the sheets near the view at first (the stage draws blank paper where the rest
    // lie), and its sheets are fitted to the width left once the scrubber and the scroll bar show: nothing is
    // laid out and painted a second time as the view settles.
    void aLongDocumentOpensOnce() {
        Workspace w;
        Document doc = blankDoc(60);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, {});
        QTRY_VERIFY(w.sheet(1)->painted());
        const qint64 painted = w.sheet(1)->picture().cacheKey();
        QVERIFY(w.sheet(1)->isVisible());
        QVERIFY(!w.sheet(60)->isVisible());
        const QRect far = w.sheet(60)->geometry();
        const QImage paper = w.editor->stage()->grab(far).toImage();
        QCOMPARE(paper.pixel(paper.width() / 2, paper.height() / 2) | 0xff000000u, qRgb(255, 255, 255));
        QTest::qWait(RESIZE_QUIET_MS + 100);
        QCOMPARE(w.sheet(1)->picture().cacheKey(), painted);

        w.bar()->setValue(w.bar()->maximum());
        QTRY_VERIFY(w.sheet(60)->isVisible() && w.sheet(60)->painted());
    }

    // A file read ahead is what the next opening of the same bytes takes, once; other bytes are read anew.
    void readingAhead() {
        const QByteArray one = fixturePdf({textPage("One")});
        const QByteArray two = fixturePdf({textPage("Two"), textPage("Three")});
        const auto read = [](const QByteArray& pdf) {
            QFuture<std::shared_ptr<ReadWorksheet>> reading = readWorksheet(pdf);
            reading.waitForFinished();
            return reading.result();
        };
        readWorksheetAhead(one);
        const std::shared_ptr<ReadWorksheet> ahead = read(QByteArray(one.constData(), one.size()));
        QVERIFY(ahead->engine);
        QCOMPARE(ahead->sizes.size(), 1);
        const std::shared_ptr<ReadWorksheet> again = read(one);
        QVERIFY(again != ahead && again->engine);

        readWorksheetAhead(one);
        const std::shared_ptr<ReadWorksheet> other = read(two);
        QVERIFY(other->engine);
        QCOMPARE(other->sizes.size(), 2);
    }

    // At a high zoom a worksheet page is painted in tiles over a lower-resolution stand-in: each tile holds
    // exactly its piece of the page, and a sheet leaving the paint band lets go of its tiles.
    void aLargeSheetIsPaintedInTiles() {
        Workspace w;
        w.c.canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QVector<FixturePage> pages;
        for (int n = 0; n < 4; ++n) {
            FixturePage page = textPage("Rivers and flooding", 60, 780);
            for (int y = 60; y < 760; y += 23)
                page.content += "\n0.7 w 40 " + QByteArray::number(y) + " m 555 " + QByteArray::number(y + 9) + " l S";
            pages.append(page);
        }
        const QByteArray pdf = fixturePdf(pages);
        Document doc = pdfDoc(pdf, 4, 595.28, 841.89);
        w.store.putDoc(doc);
        w.editor->openDocument(doc, pdf);
        QTRY_VERIFY(w.sheet(1)->painted());
        QVERIFY(w.sheet(1)->tiles().isEmpty());
        w.editor->setZoom(MAX_ZOOM);
        QTRY_VERIFY(w.sheet(1)->painted() && w.sheet(1)->tiles().size() >= 4);
        Sheet* sheet = w.sheet(1);
        const double ratio = sheet->devicePixelRatioF();
        QVERIFY(sheet->picture().width() < sheet->width() * ratio / 2);

        const LoadedDocument loaded = loadDocument(pdf);
        const QImage whole =
            loaded.doc->render(0, w.editor->layout().scale * ratio).convertToFormat(QImage::Format_RGB32);
        for (const Sheet::Tile& tile : sheet->tiles()) {
            const QImage piece = whole.copy(tile.place);
            const QImage drawn = tile.day.convertToFormat(QImage::Format_RGB32);
            QCOMPARE(drawn.size(), piece.size());
            int differing = 0;
            for (int y = 0; y < piece.height(); ++y)
                for (int x = 0; x < piece.width(); ++x)
                    differing += std::abs(qGray(drawn.pixel(x, y)) - qGray(piece.pixel(x, y))) > 24;
            QVERIFY2(differing < piece.width() * piece.height() / 200, qPrintable(QString::number(differing)));
        }

        w.bar()->setValue(w.bar()->maximum());
        QTRY_VERIFY(!sheet->painted());
        QVERIFY(sheet->tiles().isEmpty());
        QCOMPARE(w.editor->painter().tilesOf(0), 0);
        QTRY_VERIFY(w.sheet(4)->tiles().size() >= 4);
    }
};

QTEST_MAIN(HostTest)
#include "tst_host.moc"
