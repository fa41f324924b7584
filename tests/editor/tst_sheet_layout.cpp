// Where sheets stand and how points convert: true sizes, centring, the gutter, paged view and zoom limits.
#include "editor/sheet_layout.h"

#include <QtTest>

using namespace wn;

namespace {

QVector<Page> mixedPages() {
    // A4 portrait, A4 landscape, and a page without a size (read as A4 portrait).
    return {makePdfPage(1, 595.28, 841.89, 0), makePdfPage(2, 841.89, 595.28, 1), makeTemplatePage(3, 0, 0)};
}

} // namespace

class TestSheetLayout : public QObject {
    Q_OBJECT
  private slots:
    void fitScaleStaysInRange_data() {
        QTest::addColumn<double>("widest");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("fitted");
        QTest::newRow("A4 in 1000 px") << 595.28 << 1000 << 960 / 595.28;
        QTest::newRow("narrow window") << 595.28 << 200 << MIN_FIT;
        QTest::newRow("small page, wide window") << 200.0 << 2000 << MAX_FIT;
    }
    void fitScaleStaysInRange() {
        QFETCH(double, widest);
        QFETCH(int, width);
        QFETCH(double, fitted);
        QCOMPARE(fitScale(widest, width), fitted);
    }

    void seamlessSheetsStackCentred() {
        const SheetLayout l = layoutSheets(mixedPages(), 1000, 1.5, NoteView::Seamless, 1);
        QCOMPARE(l.scale, fitScale(841.89, 1000) * 1.5);
        QCOMPARE(l.stage.width(), qRound(841.89 * l.scale));
        const SheetBox& portrait = l.boxes[0];
        const SheetBox& landscape = l.boxes[1];
        const SheetBox& unsized = l.boxes[2];
        QCOMPARE(landscape.left, 0);
        QCOMPARE(portrait.left, qRound((l.stage.width() - portrait.width) / 2.0));
        QCOMPARE(landscape.top, portrait.height + PAGE_GAP);
        QCOMPARE(unsized.top, landscape.top + landscape.height + PAGE_GAP);
        QCOMPARE(unsized.height, portrait.height);
        QCOMPARE(l.stage.height(), unsized.top + unsized.height);
    }

    // A page point goes to the stage and back unchanged, the page's top edge at the sheet's top.
    void pointsRoundTrip() {
        const SheetLayout l = layoutSheets(mixedPages(), 1000, 2, NoteView::Seamless, 1);
        const SheetBox& b = l.boxes[1];
        QCOMPARE(b.toScreenY(b.pageHeight, l.scale), double(b.top));
        QCOMPARE(b.toScreenX(0, l.scale), double(b.left));
        const QPointF stage(b.toScreenX(100, l.scale), b.toScreenY(250, l.scale));
        const QPointF back = b.toPdfPoint(stage, l.scale);
        QVERIFY(qFuzzyCompare(back.x(), 100.0));
        QVERIFY(qFuzzyCompare(back.y(), 250.0));
    }

    void whichSheetIsUnderAPoint() {
        const SheetLayout seamless = layoutSheets(mixedPages(), 1000, 1, NoteView::Seamless, 1);
        const SheetBox& p1 = seamless.boxes[0];
        const SheetBox& p2 = seamless.boxes[1];
        QCOMPARE(boxAt(seamless, QPointF(p1.left + 5, p1.top + 5)), std::optional<int>(0));
        QCOMPARE(boxAt(seamless, QPointF(p2.left + 5, p2.top + 5)), std::optional<int>(1));
        // The gutter beside a narrower sheet, and the gap between sheets, belong to no sheet.
        QCOMPARE(boxAt(seamless, QPointF(p1.left - 3, p1.top + 5)), std::nullopt);
        QCOMPARE(boxAt(seamless, QPointF(p1.left + 5, p1.top + p1.height + PAGE_GAP / 2)), std::nullopt);

        // Paged: every hidden sheet also starts at the top, yet only the shown one is ever hit.
        const SheetLayout paged = layoutSheets(mixedPages(), 1000, 1, NoteView::Paged, 3);
        QCOMPARE(paged.stage.height(), paged.boxes[2].height);
        for (const SheetBox& b : paged.boxes)
            QCOMPARE(b.top, 0);
        QCOMPARE(boxAt(paged, QPointF(paged.boxes[2].left + 5, 5)), std::optional<int>(2));
    }

    void readingLineNamesThePage() {
        const SheetLayout l = layoutSheets(mixedPages(), 1000, 1, NoteView::Seamless, 1);
        QCOMPARE(pageAtLine(l, 0), 1);
        QCOMPARE(pageAtLine(l, l.boxes[1].top - 1), 1);
        QCOMPARE(pageAtLine(l, l.boxes[1].top), 2);
        QCOMPARE(pageAtLine(l, l.stage.height() + 500), 3);
    }

    void zoomStepsStopAtTheLimits() {
        QCOMPARE(steppedZoom(1, 1), 1.15);
        QCOMPARE(steppedZoom(1.15, -1), 1.0);
        QCOMPARE(steppedZoom(0.6, -1), MIN_ZOOM);
        QCOMPARE(steppedZoom(2.95, 1), MAX_ZOOM);
    }
};

QTEST_GUILESS_MAIN(TestSheetLayout)
#include "tst_sheet_layout.moc"
