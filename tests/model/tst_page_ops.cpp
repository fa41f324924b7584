// Adding, removing, moving and turning pages, and reconciling pages with the PDF behind them.
#include "model/page_ops.h"
#include "model/reconcile.h"

#include <QtTest>

using namespace wn;

using Labels = std::optional<QVector<std::optional<QString>>>;
// Lets the test data table store a Labels value in a column and QFETCH take it back out.
Q_DECLARE_METATYPE(Labels)

static Document pdfDoc(int pages) {
    // Page numbers start at 1 but the index into the PDF starts at 0, so page 3 has index 2. The
    // reconcile tests below depend on that difference.
    QVector<Page> list;
    for (int i = 0; i < pages; ++i) list.append(makePdfPage(i + 1, 595.28, 841.89, i));
    return makeDocument({"h", "w.pdf", {}, 1, "h", {}, list});
}

static QVector<PageDims> a4(int n) { return QVector<PageDims>(n, PageDims{595.28, 841.89}); }

// Returns just the page numbers, in list order and as text. A gap, a repeat or a wrong order after
// an edit shows up as a different list.
static QStringList numbersAndIds(const Document& d) {
    QStringList out;
    for (const Page& p : d.pages) out.append(QString::number(p.n));
    return out;
}

// Each test edits a Document built in memory and checks the pages left behind. Where an operation
// returns a bool, true means it changed the document and false means it left it alone.
class TestPageOps : public QObject {
    Q_OBJECT
private slots:
    void insertKeepsNumberingAndTakesNeighbourSize() {
        Document d = pdfDoc(2);
        // Page 2 gets a size unlike A4, so the inserted page can be seen to copy page 2 and not
        // page 1 or a default.
        d.pages[1].width = 300;
        d.pages[1].height = 400;
        const Page& added = insertTemplatePage(d, 2, "ruled");
        QCOMPARE(added.width, 300.0);
        QCOMPARE(d.pages[2].from->paper, QString("ruled"));
        // Position 0 means before the first page. The size passed in wins over the neighbour's,
        // hence 100 and not 595.28.
        insertTemplatePage(d, 0, "plain", PageDims{100, 100});
        QCOMPARE(d.pages[0].width, 100.0);
        insertScanPage(d, 99, "photo", 50, 60); // no page 99: goes first
        QCOMPARE(d.pages[0].from->assetId, QString("photo"));
        QCOMPARE(numbersAndIds(d), (QStringList{"1", "2", "3", "4", "5"}));
    }

    void removeAndMoveRefuseWithoutChange() {
        Document one = pdfDoc(1);
        // A document keeps its last page, so removing page 1 of 1 is refused.
        QVERIFY(!removePage(one, 1));
        QCOMPARE(one.pages.size(), 1);

        Document d = pdfDoc(3);
        const QString first = d.pages[0].id, last = d.pages[2].id;
        // Four refusals in a row: page 1 cannot move up, page 3 of 3 cannot move down, and pages 7
        // and 4 do not exist. The order must be unchanged afterwards.
        QVERIFY(!movePage(d, 1, -1));
        QVERIFY(!movePage(d, 3, +1));
        QVERIFY(!movePage(d, 7, +1));
        QVERIFY(!removePage(d, 4));
        QCOMPARE(d.pages[0].id, first);
        QVERIFY(movePage(d, 1, +1));
        QCOMPARE(d.pages[1].id, first);
        // After the move the order is second, first, last, so removing page 3 takes out the page
        // whose id was saved in last.
        QVERIFY(removePage(d, 3));
        QCOMPARE(numbersAndIds(d), (QStringList{"1", "2"}));
        QVERIFY(d.pages.last().id != last);
    }

    // One turn sends a point (x, y) to (y, W - x), where W is the width before the turn. With W =
    // 595.28, the ink point (10, 20) becomes (20, 585.28). Width and height swap, and rotation
    // grows by 90.
    void rotationTurnsObjectsAndComesBackAfterFourTurns() {
        Document d = pdfDoc(1);
        Page& p = d.pages[0];
        p.objects.append(makeTextObject(0, 841.89, 120));               // top-left corner
        // The negative width does not shift the left edge: the box still spans x 100 to 160 and y
        // 440 to 500. Its bottom-left corner becomes the top-left corner after the turn.
        p.objects.append(makeShapeObject("rect", 100, 500, -60, 60));
        p.objects.append(makeMarkObject("highlight", {{50, 700, 200, 12}}));
        PageObject ink = makeInkObject();
        ink.strokes.append(Stroke{{{10, 20}, {30, 40}}, "#000000", 2, 1.0, {}});
        p.objects.append(ink);
        const QJsonObject before = p.toJson();

        QVERIFY(rotatePage(d, 1));
        const Page& t = d.pages[0];
        QCOMPARE(t.width, 841.89);
        QCOMPARE(t.height, 595.28);
        QCOMPARE(t.rotation, 90);
        QCOMPARE(t.objects[0].x, 841.89); // now at the top-right corner of the turned page
        QCOMPARE(t.objects[0].y, 595.28);
        QCOMPARE(t.objects[1].x, 440.0);  // bottom-left (100, 440) → (440, 495.28)
        QCOMPARE(t.objects[1].y, 595.28 - 100);
        QCOMPARE(t.objects[1].w, -60.0);  // sizes are not swapped for anchored objects
        // A mark's y is its top edge, so the original covers x 50 to 250 and y 688 to 700. Turned,
        // it covers x 688 to 700 and y 345.28 to 545.28, and unlike anchored objects its width and
        // height do swap.
        QCOMPARE(t.objects[2].rects[0], (RectF{688, 545.28, 12, 200}));
        QCOMPARE(t.objects[3].strokes[0].points[0], (PointF{20, 585.28}));

        // Three more turns make four in all: 90, 180, 270, then back to 0 and not 360.
        for (int i = 0; i < 3; ++i) QVERIFY(rotatePage(d, 1));
        QCOMPARE(d.pages[0].rotation, 0);
        const QJsonObject after = d.pages[0].toJson();
        QCOMPARE(after["width"].toDouble(), before["width"].toDouble());
        const auto objs = after["objects"].toArray(), orig = before["objects"].toArray();
        for (int i = 0; i < objs.size(); ++i) {
            const QJsonObject a = objs[i].toObject(), b = orig[i].toObject();
            // Each turn subtracts from a page side in floating point, so positions are compared
            // within a tolerance.
            for (const char* key : {"x", "y", "w", "h"}) QVERIFY(qAbs(a[key].toDouble() - b[key].toDouble()) < 1e-9);
        }
        QVERIFY(!rotatePage(d, 2));
    }

    // Qt Test runs this first and calls reconcileLabels once per row. A label is stored only when
    // it tells more than the page number: "3" on page 3 is dropped, while "1" on page 3 is kept.
    // Spaces are trimmed, and an absent, empty or missing entry stores nothing.
    void reconcileLabels_data() {
        QTest::addColumn<Labels>("labels");
        QTest::addColumn<QStringList>("stored"); // "-" for no label
        QTest::newRow("numbers say nothing") << Labels(QVector<std::optional<QString>>{"1", "2", "3"})
                                             << QStringList{"-", "-", "-"};
        QTest::newRow("front matter") << Labels(QVector<std::optional<QString>>{"i", " ii ", "3"})
                                      << QStringList{"i", "ii", "-"};
        QTest::newRow("restart at 1") << Labels(QVector<std::optional<QString>>{"i", "ii", "1"})
                                      << QStringList{"i", "ii", "1"};
        QTest::newRow("missing entries") << Labels(QVector<std::optional<QString>>{std::nullopt, ""})
                                         << QStringList{"-", "-", "-"};
    }
    void reconcileLabels() {
        QFETCH(Labels, labels);
        QFETCH(QStringList, stored);
        // The document starts without pages, so reconciling has to create all three from the sizes
        // given.
        Document d = makeDocument({"h", "w.pdf", {}, 1, "h", {}, {}});
        QVERIFY(reconcilePages(d, a4(3), labels));
        QStringList got;
        for (const Page& p : d.pages) got.append(p.from->label.value_or("-"));
        QCOMPARE(got, stored);
        QVERIFY(!reconcilePages(d, a4(3), labels)); // a second pass changes nothing
    }

    void reconcileWithoutLabelsKeepsStoredOnes() {
        Document d = pdfDoc(2);
        d.pages[0].from->label = "A-1";
        // With no label list at all, the stored label stays and the call reports no change.
        QVERIFY(!reconcilePages(d, a4(2), std::nullopt));
        QCOMPARE(d.pages[0].from->label, std::optional<QString>("A-1"));
    }

    void reissueKeepsStudentPagesAndAnswers() {
        Document d = pdfDoc(3);
        insertTemplatePage(d, 1, "ruled");
        const QString blankId = d.pages[1].id;
        // The PDF grows from three pages to four. The ruled page keeps its id and its place after
        // page 1, and the new PDF page goes last, at position 4 with PDF index 3.
        QVERIFY(reconcilePages(d, a4(4), std::nullopt));
        QCOMPARE(d.pages.size(), 5);
        QCOMPARE(d.pages[1].id, blankId);
        QCOMPARE(d.pages[4].from->index, 3);
        QCOMPARE(numbersAndIds(d), (QStringList{"1", "2", "3", "4", "5"}));

        // A shortened reissue keeps a page with answers and drops an empty one.
        Document s = pdfDoc(3);
        // The PDF shrinks to one page. Index 1 is empty and goes, while index 2 holds text and
        // stays, still carrying its old index although the PDF no longer has that page.
        s.pages[2].objects.append(makeTextObject(1, 1, 1, {11, "answer"}));
        QVERIFY(reconcilePages(s, a4(1), std::nullopt));
        QCOMPARE(s.pages.size(), 2);
        QCOMPARE(s.pages[1].from->index, 2);
    }

    void reconcileFillsMigratedPages() {
        Document d = makeDocument({"h", "w.pdf", {}, 1, "h", {}, {}});
        // This page has neither an id nor a size. Reconciling must fill in both, taking the width
        // of 612 from the PDF's dimensions.
        Page old;
        old.n = 1;
        old.from = PageFrom{PageKind::Pdf, 0, std::nullopt, {}, {}, {}};
        d.pages.append(old);
        QVERIFY(reconcilePages(d, {{612, 792}}, std::nullopt));
        QVERIFY(!d.pages[0].id.isEmpty());
        QCOMPARE(d.pages[0].width, 612.0);
    }
};

// Runs with a QCoreApplication, so the tests in this class need no display.
QTEST_GUILESS_MAIN(TestPageOps)
#include "tst_page_ops.moc"
