#include "export/export_document.h"
#include "ink/erase.h"
#include "ink/ink_replay.h"
#include "ink/marks.h"
#include "ink/simplify.h"
#include "model/document.h"
#include "pdfio/pdf_document.h"

#include <QPainter>
#include <QtTest>

Q_DECLARE_METATYPE(wn::RectF)

using namespace wn;

class TestInk : public QObject {
    Q_OBJECT
  private slots:
    // Points within the tolerance of the line between kept ones go; corners, the ends and short strokes stay.
    void simplifying_data() {
        QTest::addColumn<QVector<PointF>>("points");
        QTest::addColumn<QVector<PointF>>("kept");
        QTest::newRow("two points") << QVector<PointF>{{0, 0}, {0, 0}} << QVector<PointF>{{0, 0}, {0, 0}};
        QTest::newRow("straight") << QVector<PointF>{{0, 0}, {1, 0.1}, {2, -0.1}, {3, 0}}
                                  << QVector<PointF>{{0, 0}, {3, 0}};
        QTest::newRow("corner") << QVector<PointF>{{0, 0}, {5, 0.2}, {10, 0}, {10, 5}, {10, 10}}
                                << QVector<PointF>{{0, 0}, {10, 0}, {10, 10}};
        // The distance is to the segment, not its line: a point beyond an end is far from it.
        QTest::newRow("past the end")
            << QVector<PointF>{{0, 0}, {20, 0}, {10, 0}} << QVector<PointF>{{0, 0}, {20, 0}, {10, 0}};
    }
    void simplifying() {
        QFETCH(QVector<PointF>, points);
        QFETCH(QVector<PointF>, kept);
        QCOMPARE(simplifyStroke(points), kept);
    }

    // A stroke of many thousands of points is thinned without running out of stack, and every point let go
    // lies within the tolerance of the segment between the kept points either side of it.
    void longStroke() {
        QVector<PointF> zigzag;
        for (int i = 0; i < 200000; ++i)
            zigzag.append({i * 0.01, (i % 2) * 2.0 + (i % 7) * 0.05});
        const QVector<PointF> kept = simplifyStroke(zigzag);
        QCOMPARE(kept.first(), zigzag.first());
        QCOMPARE(kept.last(), zigzag.last());
        QVERIFY(kept.size() > 1000);
        qsizetype k = 0;
        for (qsizetype i = 0; i < zigzag.size(); ++i) {
            if (zigzag[i] == kept[k]) {
                ++k;
                continue;
            }
            QVERIFY(k > 0 && k < kept.size());
            if (squaredDistanceToSegment(zigzag[i], kept[k - 1], kept[k]) >
                SIMPLIFY_TOLERANCE * SIMPLIFY_TOLERANCE)
                QFAIL(qPrintable(QStringLiteral("point %1 was let go too far from the line").arg(i)));
        }
        QCOMPARE(k, kept.size());
    }

    // The eraser's circle against a stroke: it touches a fast straight line between its far-apart samples and
    // cuts it exactly where the circle crosses it; rubbing the middle leaves two strokes, an end one shorter
    // stroke, a stroke within the circle nothing; a stroke it misses comes back as it was.
    void rubbingOut_data() {
        QTest::addColumn<QVector<PointF>>("points");
        QTest::addColumn<PointF>("at");
        QTest::addColumn<bool>("touches");
        QTest::addColumn<QVector<QVector<PointF>>>("left");
        const QVector<PointF> fast{{0, 0}, {100, 0}, {200, 0}, {300, 0}};
        const double cut = std::sqrt(100.0 - 25.0); // where the circle at height 5 meets the line
        QTest::newRow("between samples") << fast << PointF{150, 5} << true
                                         << QVector<QVector<PointF>>{{{0, 0}, {100, 0}, {150 - cut, 0}},
                                                                     {{150 + cut, 0}, {200, 0}, {300, 0}}};
        QTest::newRow("on a sample") << fast << PointF{100, 0} << true
                                     << QVector<QVector<PointF>>{{{0, 0}, {90, 0}},
                                                                 {{110, 0}, {200, 0}, {300, 0}}};
        QTest::newRow("over an end") << fast << PointF{0, 0} << true
                                     << QVector<QVector<PointF>>{{{10, 0}, {100, 0}, {200, 0}, {300, 0}}};
        QTest::newRow("missed") << fast << PointF{150, 30} << false << QVector<QVector<PointF>>{fast};
        QTest::newRow("all of it") << QVector<PointF>{{0, 0}, {5, 0}} << PointF{2, 0} << true
                                   << QVector<QVector<PointF>>{};
        QTest::newRow("one point") << QVector<PointF>{{50, 50}} << PointF{55, 55} << true
                                   << QVector<QVector<PointF>>{};
    }
    void rubbingOut() {
        QFETCH(QVector<PointF>, points);
        QFETCH(PointF, at);
        QFETCH(bool, touches);
        QFETCH(QVector<QVector<PointF>>, left);
        Stroke stroke;
        stroke.points = points;
        stroke.colour = QStringLiteral("#d1352a");
        stroke.width = 5;
        stroke.alpha = 0.45;
        QCOMPARE(strokeTouches(stroke, at, ERASER_RADIUS_PT), touches);
        const QVector<Stroke> pieces = rubOut(stroke, at, ERASER_RADIUS_PT);
        QCOMPARE(pieces.size(), left.size());
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QCOMPARE(pieces[i].points.size(), left[i].size());
            for (qsizetype k = 0; k < left[i].size(); ++k) {
                QVERIFY(qFuzzyCompare(1 + pieces[i].points[k].x, 1 + left[i][k].x));
                QVERIFY(qFuzzyCompare(1 + pieces[i].points[k].y, 1 + left[i][k].y));
            }
            QCOMPARE(pieces[i].colour, stroke.colour);
            QCOMPARE(pieces[i].width, stroke.width);
            QCOMPARE(pieces[i].alpha, stroke.alpha);
        }
    }

    // Two marks overlap when some pair of their rectangles shares more than 0.4 of the smaller one's area.
    void overlapOfMarks_data() {
        QTest::addColumn<RectF>("a");
        QTest::addColumn<RectF>("b");
        QTest::addColumn<bool>("overlap");
        const RectF word{100, 700, 60, 12};
        QTest::newRow("the same words") << word << word << true;
        QTest::newRow("half of the smaller") << word << RectF{130, 700, 30, 12} << true;
        QTest::newRow("neighbouring phrases on one line") << word << RectF{150, 700, 60, 12} << false;
        QTest::newRow("the line below") << word << RectF{100, 688, 60, 12} << false;
        QTest::newRow("a flat rectangle never counts") << word << RectF{100, 700, 60, 0} << false;
    }
    void overlapOfMarks() {
        QFETCH(RectF, a);
        QFETCH(RectF, b);
        QFETCH(bool, overlap);
        QCOMPARE(marksOverlap({a}, {b}), overlap);
        QCOMPARE(marksOverlap({RectF{0, 100, 5, 5}, a}, {b}), overlap);
    }

    // Laying a mark replaces the marks of its kind that it overlaps and keeps every other, including an
    // underline under a new highlight; the new mark lies above everything on the page.
    void layingMarks() {
        Page page;
        const RectF words{100, 700, 60, 12}, elsewhere{100, 600, 60, 12};
        layMark(page, MARK_HIGHLIGHT, MARK_COLOURS[0], {words});
        layMark(page, MARK_UNDERLINE, MARK_COLOURS[0], {words});
        layMark(page, MARK_HIGHLIGHT, MARK_COLOURS[0], {elsewhere});
        const QString id = layMark(page, MARK_HIGHLIGHT, MARK_COLOURS[2], {words});
        QCOMPARE(page.objects.size(), 3);
        QCOMPARE(page.objects.last().id, id);
        QCOMPARE(page.objects.last().colour, MARK_COLOURS[2]);
        QCOMPARE(page.objects.last().z, 4.0);
        QCOMPARE(page.objects[0].kind, MARK_UNDERLINE);
        QCOMPARE(markAt(page.objects, {130, 694}, 2), qsizetype(2));
        QCOMPARE(markAt(page.objects, {130, 594}, 2), qsizetype(1));
        QCOMPARE(markAt(page.objects, {130, 585.5}, 2), qsizetype(-1));
    }

    // The screen's ink and the finished PDF's are one drawing: rendered at one scale they agree pixel for
    // pixel, but for the edges' smoothing.
    void screenAndPdfAgree() {
        constexpr double W = 200, H = 150, SCALE = 2;
        Page page = makeTemplatePage(1, W, H);
        PageObject ink = makeInkObject();
        Stroke wave;
        wave.points = {{20, 30}, {50, 120}, {90, 40}, {130, 110}, {180, 60}};
        wave.colour = QStringLiteral("#2563a8");
        wave.width = 4;
        wave.alpha = 1;
        Stroke marker;
        marker.points = {{10, 75}, {190, 80}};
        marker.colour = QStringLiteral("#7ee081");
        marker.width = 14;
        marker.alpha = 0.45;
        ink.strokes = {marker, wave};
        page.objects = {ink};

        QImage screen(int(W * SCALE), int(H * SCALE), QImage::Format_RGB32);
        screen.fill(Qt::white);
        QPainter p(&screen);
        paintPageInk(p, page, H, SCALE, [](const QColor& c) { return c; });
        p.end();

        Document doc;
        doc.id = QStringLiteral("d");
        doc.name = QStringLiteral("Ink.pdf");
        doc.pages = {page};
        ExportOptions options;
        options.watermark = false;
        const ExportResult result = exportDocument(doc, std::nullopt, options);
        const QImage pdf =
            PdfDocument::open(result.bytes)->render(0, SCALE).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pdf.size(), screen.size());

        int inked = 0, differing = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb a = screen.pixel(x, y), b = pdf.pixel(x, y);
                inked += a != 0xffffffff;
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                differing += d > 40;
            }
        QVERIFY(inked > 5000);
        QVERIFY2(differing < inked / 50, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
    }
};

QTEST_MAIN(TestInk)
#include "tst_ink.moc"
