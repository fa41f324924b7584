// Drawn paper: one geometry, drawn crisp on screen and as the same vector lines in a PDF.
#include "paper/draw_paper.h"
#include "paper/paper_geometry.h"
#include "paper/paper_pdf.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"
#include "pdfio/pdf_writer.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace wn;

// Each `_data` slot fills a table, and the slot of the same name then runs once per row. The
// expected numbers are worked out for A4 in points, with y counted up from the bottom edge. The
// screen tests have to flip y before they look at pixels.
class TestPaper : public QObject {
    Q_OBJECT
  private slots:
    void geometryOnA4_data();
    void geometryOnA4();
    void cornellDividersMeet();
    void screenRulesOnWholePixelRows_data();
    void screenRulesOnWholePixelRows();
    void unknownPaperIsWhite();
    void dotsAreSquaresOnScreen();
    void pdfMatchesGeometry_data();
    void pdfMatchesGeometry();
};

namespace {

// A4 in points. The expected rows, counts and pixel positions in the tests below hold only for
// this size.
const double W = 595.28, H = 841.89;

// Keeps the order of `g.lines`, so a test may pick out a line by its index among those of one ink.
QVector<PaperLine> linesOf(const PaperGeometry& g, const QString& ink) {
    QVector<PaperLine> out;
    for (const PaperLine& l : g.lines)
        if (l.ink == ink) out.append(l);
    return out;
}

// The image starts black, so a pixel that drawPaper leaves unpainted cannot pass for white paper.
// Sides round to the nearest pixel: at scale 2, 1190.56 by 1683.78 becomes 1191 by 1684.
QImage drawn(const QString& paper, double scale) {
    QImage image(int(std::lround(W * scale)), int(std::lround(H * scale)), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(3, 3); // whatever the painter was set to is ignored
    drawPaper(painter, paper, W, H, scale);
    return image;
}

bool isWhite(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

} // namespace

// `rules` counts lines of ink "line" and `otherLines` those of any other ink. `top` and `bottom`
// are the highest and lowest horizontal rule, so `top` is the larger number.
void TestPaper::geometryOnA4_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("rules");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<int>("otherLines");
    QTest::addColumn<int>("dots");
    // The rules are 22.68 apart: 785.89 − 32 × 22.68 = 60.13 makes 33 of them. One more would fall
    // at 37.45, below the 42-point margin.
    QTest::newRow("ruled") << "ruled" << 33 << 42.0 << 785.89 << 60.13 << 1 << 0;
    // The same spacing stops sooner: 785.89 − 27 × 22.68 = 173.53 makes 28 rules. The next, at
    // 150.85, would cross the divider at 160.
    QTest::newRow("cornell") << "cornell" << 28 << 138.0 << 785.89 << 173.53 << 2 << 0;
    // Multiples of 14.17 that fit on the page: 59 across (59 × 14.17 = 836.03) and 42 down (42 ×
    // 14.17 = 595.14). The dots row has one dot for each crossing, 59 × 42 = 2478.
    QTest::newRow("grid") << "grid" << 59 + 42 << 0.0 << 836.03 << 14.17 << 0 << 0;
    QTest::newRow("dots") << "dots" << 0 << 0.0 << 0.0 << 0.0 << 0 << 2478;
    QTest::newRow("plain") << "plain" << 0 << 0.0 << 0.0 << 0.0 << 0 << 0;
    QTest::newRow("unknown") << "lined-by-hand" << 0 << 0.0 << 0.0 << 0.0 << 0 << 0;
}

void TestPaper::geometryOnA4() {
    QFETCH(QString, paper);
    QFETCH(int, rules);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(int, otherLines);
    QFETCH(int, dots);
    const PaperGeometry g = paperGeometry(paper, W, H);
    const QVector<PaperLine> writing = linesOf(g, QStringLiteral("line"));
    QCOMPARE(writing.size(), rules);
    QCOMPARE(g.lines.size() - writing.size(), otherLines);
    QCOMPARE(g.dots.size(), dots);
    // Papers without rules stop here, because max_element and min_element on an empty list return
    // an end iterator that must not be dereferenced.
    if (rules == 0) return;
    QVector<double> rows;
    for (const PaperLine& l : writing)
        if (l.y1 == l.y2) {
            QCOMPARE(l.x1, left);
            // Grid lines run to the page's right edge; the other rules stop 42 points short of it.
            QCOMPARE(l.x2, paper == QLatin1String("grid") ? W : W - 42);
            rows.append(l.y1);
        }
    QVERIFY(qAbs(*std::max_element(rows.begin(), rows.end()) - top) < 1e-6);
    QVERIFY(qAbs(*std::min_element(rows.begin(), rows.end()) - bottom) < 1e-6);
    if (paper == QLatin1String("ruled")) {
        const PaperLine margin = linesOf(g, QStringLiteral("margin")).value(0);
        QCOMPARE(margin.x1, 76.0);
        QCOMPARE(margin.x2, 76.0);
        QCOMPARE(margin.y1, 42.0);
        QCOMPARE(margin.y2, H - 42);
    }
    // The total of 101 alone would also fit another split, so this pins 59 horizontals and leaves
    // 42 verticals.
    if (paper == QLatin1String("grid")) QCOMPARE(rows.size(), 59);
}

// The order matters: the vertical cue line comes first, then the horizontal summary line. The cue
// line starts at (138, 160), which lies on the summary line, so the two join without a gap or an
// overshoot.
void TestPaper::cornellDividersMeet() {
    const QVector<PaperLine> dividers = linesOf(paperGeometry(QStringLiteral("cornell"), W, H), "divider");
    QCOMPARE(dividers.size(), 2);
    const PaperLine& cue = dividers[0];
    const PaperLine& summary = dividers[1];
    QCOMPARE(QPointF(cue.x1, cue.y1), QPointF(138, 160));
    QCOMPARE(QPointF(cue.x2, cue.y2), QPointF(138, H - 42));
    QCOMPARE(QPointF(summary.x1, summary.y1), QPointF(42, 160));
    QCOMPARE(QPointF(summary.x2, summary.y2), QPointF(W - 42, 160));
}

void TestPaper::screenRulesOnWholePixelRows_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.37") << 1.37;
    QTest::newRow("2.5") << 2.5;
}

void TestPaper::screenRulesOnWholePixelRows() {
    QFETCH(double, scale);
    const QImage image = drawn(QStringLiteral("ruled"), scale);
    // The middle column is well clear of the vertical margin line at x = 76, so the only ink
    // expected here is that of the rules.
    const int x = image.width() / 2;
    for (const PaperLine& rule : linesOf(paperGeometry(QStringLiteral("ruled"), W, H), "line")) {
        // Centred on a pixel row: that row carries the line; up to a pixel wide, its neighbours stay white.
        const int row = int(std::round((H - rule.y1) * scale));
        const QString where = QStringLiteral("rule at row %1").arg(row);
        QVERIFY2(!isWhite(image, x, row), qPrintable(where));
        QVERIFY2(qGray(image.pixel(x, row)) < qGray(image.pixel(x, row - 1)), qPrintable(where));
        QVERIFY2(qGray(image.pixel(x, row)) < qGray(image.pixel(x, row + 1)), qPrintable(where));
        // At scales 1 and 1.37 the width is 0.75, so the line fits inside its row. At 2.5 it is
        // 1.25 and spills into both neighbours, which then need only be lighter than the centre
        // row.
        if (std::max(0.75, 0.5 * scale) <= 1) {
            QVERIFY2(isWhite(image, x, row - 1), qPrintable(where));
            QVERIFY2(isWhite(image, x, row + 1), qPrintable(where));
        }
    }
    // Opposite corners show that the white reaches the image's edges, where the black fill would
    // otherwise remain.
    QVERIFY(isWhite(image, 0, 0));
    QVERIFY(isWhite(image, image.width() - 1, image.height() - 1));
}

// Checks every pixel against the black fill. At scale 0.5 the page measures 297.64 by 420.95 but
// the image 298 by 421, so the white has to cover the partly filled last column and row too.
void TestPaper::unknownPaperIsWhite() {
    const QImage image = drawn(QStringLiteral("no-such-paper"), 0.5);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isWhite(image, x, y))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is not white").arg(x).arg(y)));
}

void TestPaper::dotsAreSquaresOnScreen() {
    const QImage image = drawn(QStringLiteral("dots"), 2);
    // The dot at (14.17, 14.17): r = 1.4, a square 2.8 wide from (round(28.34 − r), round(1655.44 − r)).
    const QRgb dot = qRgb(153, 168, 194);
    // The square starts at (27, 1654), because 26.94 and 1654.04 round to these. It ends at 29.8
    // and 1656.8, so column 30 and row 1657 are the first ones free of ink, as are column 26 and
    // row 1653 on the other sides.
    QCOMPARE(image.pixel(27, 1654), dot);
    QCOMPARE(image.pixel(28, 1655), dot);
    QVERIFY(isWhite(image, 26, 1654));
    QVERIFY(isWhite(image, 30, 1654));
    QVERIFY(isWhite(image, 27, 1653));
    QVERIFY(isWhite(image, 27, 1657));
}

void TestPaper::pdfMatchesGeometry_data() {
    QTest::addColumn<QString>("paper");
    for (const char* paper : {"ruled", "cornell", "grid", "dots", "plain"})
        QTest::newRow(paper) << paper;
}

// Writes the paper into a PDF, reopens the saved bytes and replays the page's operators. Lines and
// dots are matched by index, so the PDF must hold them in the geometry's order. A rectangle that
// is not a dot, such as a painted background, would upset the count.
void TestPaper::pdfMatchesGeometry() {
    QFETCH(QString, paper);
    PdfWriter writer;
    drawPaperToPdf(writer, writer.addPage(QSizeF(W, H)), paper);
    const auto doc = PdfDocument::open(writer.save());

    const ReplayedPaths drawnPaths = replayPaths(doc->operators(0));
    const QVector<QLineF>& lines = drawnPaths.lines;
    const QVector<QRectF>& squares = drawnPaths.rects;

    const PaperGeometry g = paperGeometry(paper, W, H);
    QCOMPARE(lines.size(), g.lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QLineF expected(g.lines[i].x1, g.lines[i].y1, g.lines[i].x2, g.lines[i].y2);
        // The coordinates have been through decimal text in the file, so they are compared to a
        // thousandth of a point and not for equality.
        QVERIFY2(qAbs(lines[i].x1() - expected.x1()) < 1e-3 && qAbs(lines[i].y1() - expected.y1()) < 1e-3 &&
                     qAbs(lines[i].x2() - expected.x2()) < 1e-3 && qAbs(lines[i].y2() - expected.y2()) < 1e-3,
                 qPrintable(QStringLiteral("line %1").arg(i)));
    }
    QCOMPARE(squares.size(), g.dots.size());
    for (int i = 0; i < squares.size(); ++i) {
        QVERIFY(qAbs(squares[i].center().x() - g.dots[i].x) < 1e-3);
        QVERIFY(qAbs(squares[i].center().y() - g.dots[i].y) < 1e-3);
        QVERIFY(qAbs(squares[i].width() - 1.4) < 1e-3);
    }
}

QTEST_GUILESS_MAIN(TestPaper)
#include "tst_paper.moc"
