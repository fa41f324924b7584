// Candidate answer areas recovered from the drawing operators of small PDFs whose content is written out
// operator by operator, read back through the real PDF engine.
#include "detect/answer_areas.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"

#include <QtTest>

using namespace wn;

using Rects = QVector<QRectF>; // x, y = the BOTTOM edge, w, h

namespace {

// Keeps the detector's order and drops everything but the geometry, so these tests say nothing
// about an area's other fields.
Rects rectsOf(const QVector<AnswerArea>& areas) {
    Rects out;
    for (const AnswerArea& a : areas)
        out.append(QRectF(a.x, a.y, a.w, a.h));
    return out;
}

Rects areasOfPage(const FixturePage& page, const QVector<QByteArray>& objects = {}) {
    const auto doc = PdfDocument::open(fixturePdf({page}, {}, objects));
    return rectsOf(detectAnswerAreas(doc->operators(0)));
}

// Order counts: the same rectangles in another sequence are a mismatch. The 0.01 tolerance applies
// to each coordinate separately and absorbs rounding such as 587.33 - 543.67.
bool sameRects(const Rects& actual, const Rects& expected) {
    if (actual.size() != expected.size()) return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const QRectF &a = actual[i], &e = expected[i];
        if (std::abs(a.x() - e.x()) > 0.01 || std::abs(a.y() - e.y()) > 0.01 ||
            std::abs(a.width() - e.width()) > 0.01 || std::abs(a.height() - e.height()) > 0.01)
            return false;
    }
    return true;
}

QByteArray describe(const Rects& rects) {
    QByteArray text;
    for (const QRectF& r : rects)
        text += QByteArray::number(r.x()) + ',' + QByteArray::number(r.y()) + ' ' +
                QByteArray::number(r.width()) + 'x' + QByteArray::number(r.height()) + "; ";
    return text;
}

// A form XObject holding `content`, drawn at `matrix`.
QByteArray formObject(const QByteArray& content, const QByteArray& matrix) {
    // /Length counts the bytes of `content` alone, without the line breaks around it. Shapes
    // should stay inside the 500 by 500 /BBox, which is measured in the form's own space, before
    // /Matrix.
    return "<< /Type /XObject /Subtype /Form /BBox [0 0 500 500] /Matrix [" + matrix + "] /Length " +
           QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// Horizontal rules drawn as zero-height rectangles at each y, as word processors emit table borders.
QByteArray zeroHeightRules(double x, double w, std::initializer_list<double> ys) {
    // Every rule gets its own `f`, so each is a path of its own; several rectangles in one path
    // are not read as areas. For x 72, w 262 and y 500 the line is "72 500 262 0 re f".
    QByteArray content;
    for (double y : ys)
        content +=
            QByteArray::number(x) + ' ' + QByteArray::number(y) + ' ' + QByteArray::number(w) + " 0 re f\n";
    return content;
}

} // namespace

// Content streams are wrapped in a one-page PDF, parsed by the engine into operators and passed to
// the detector, and the resulting rectangles are compared in order with the expected ones. The
// _data slots supply the rows for the slots they are named after. One slot skips the PDF and hands
// the detector operators directly. Many rows come in pairs on either side of a limit, so a changed
// threshold shows up as a single failing row.
class TestDrawnAreas : public QObject {
    Q_OBJECT
  private slots:
    void areasFromPageContent_data();
    void areasFromPageContent();
    void shapesInsideForms_data();
    void shapesInsideForms();
    void restoreWithoutSaveIsIdentity();
};

void TestDrawnAreas::areasFromPageContent_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Rects>("expected");
    const QRectF box(100, 600, 200, 50);
    const QByteArray re = "100 600 200 50 re S\n";
    const QByteArray closedByH = "100 600 m 300 600 l 300 650 l 100 650 l h S\n";
    const QByteArray closedByPoint = "100 600 m 300 600 l 300 650 l 100 650 l 100 600 l S\n";

    QTest::newRow("rectangle operator") << re << Rects{box};
    QTest::newRow("four points closed by h") << closedByH << Rects{box};
    QTest::newRow("four points and a closing point") << closedByPoint << Rects{box};
    // The area is the outer bounds of the four points: x from 99 to 301 and y from 600 to 651.2,
    // giving 202 by 51.2. The worst corner here is 1 point off those bounds; the row with a corner
    // 1.3 off shows the refusal.
    QTest::newRow("corners within 1.2 of the box")
        << QByteArray("100 600 m 301 600.5 l 300.2 651.2 l 99 650.5 l S")
        << Rects{QRectF(99, 600, 202, 51.2)};
    QTest::newRow("rectangle then polygon: one area") << re + closedByH << Rects{box};
    QTest::newRow("rectangle then closed polygon: one area") << re + closedByPoint << Rects{box};
    QTest::newRow("filled then stroked: one area") << "1 1 0.8 rg 100 600 200 50 re f " + re << Rects{box};
    QTest::newRow("negative width and height") << QByteArray("300 650 -200 -50 re S") << Rects{box};
    // This row and the next differ only in width, so for a box 20 tall the limit lies above 100
    // and no higher than 110.
    QTest::newRow("100 wide, 20 tall") << QByteArray("100 600 100 20 re S") << Rects{};
    QTest::newRow("110 wide, 20 tall")
        << QByteArray("100 600 110 20 re S") << Rects{QRectF(100, 600, 110, 20)};
    QTest::newRow("14 tall") << QByteArray("100 600 200 14 re S") << Rects{};
    QTest::newRow("wider than 560") << QByteArray("20 600 561 50 re S") << Rects{};
    QTest::newRow("taller than 420") << QByteArray("20 100 300 421 re S") << Rects{};
    // Four points and a close are not enough: these corners sit in the middle of the sides of
    // their bounding box, 50 points from its corners.
    QTest::newRow("diamond") << QByteArray("200 600 m 250 650 l 200 700 l 150 650 l h S") << Rects{};
    QTest::newRow("corner 1.3 off the box")
        << QByteArray("100 600 m 300 600 l 300 650 l 101.3 650 l h S") << Rects{};
    // The control points all lie on x = 300, so the curve traces a straight side. The path is
    // refused for containing a curve at all, not for its outline.
    QTest::newRow("curved path") << QByteArray("100 600 m 300 600 l 300 625 300 650 300 650 c 100 650 l h S")
                                 << Rects{};
    QTest::newRow("two rectangles in one path")
        << QByteArray("100 600 200 50 re 100 500 200 50 re S") << Rects{};
    QTest::newRow("clipped and ended") << QByteArray("100 600 200 50 re W n") << Rects{};
    QTest::newRow("clipped and filled") << QByteArray("100 600 200 50 re W* f") << Rects{};
    QTest::newRow("ended unpainted") << QByteArray("100 600 200 50 re n") << Rects{};
    // The clip rectangle must neither become an area nor linger in the current path, or the box
    // after it would count as the second rectangle of one path and be lost.
    QTest::newRow("page clip, then a box") << "q 0 0 595 842 re W n " + re + "Q" << Rects{box};
    // The first box maps to 2 * 10 + 50 = 70 and 2 * 10 + 100 = 120, with its size doubled to 200
    // by 40. The second, drawn after Q, must be back in untransformed coordinates.
    QTest::newRow("scaled and moved")
        << QByteArray("q 2 0 0 2 50 100 cm 10 10 100 20 re S Q 100 600 200 50 re S")
        << Rects{QRectF(70, 120, 200, 40), box};
    // The matrix sends (x, y) to (400 - y, 100 + x), so the upright 50 by 200 box covers x 200 to
    // 400 and y 100 to 150. Width and height have to be taken after the transform.
    QTest::newRow("turned a quarter")
        << QByteArray("q 0 1 -1 0 400 100 cm 0 0 50 200 re S Q") << Rects{QRectF(200, 100, 200, 50)};

    // A rule with no partner yields an area 15 points tall standing on it.
    QTest::newRow("lone fill-in rule")
        << QByteArray("72 400 m 272 400 l S") << Rects{QRectF(72, 400, 200, 15)};
    // The ends are 1 point apart in height, still flat enough, and the rule's y is their mean:
    // (400.5 + 399.5) / 2 = 400.
    QTest::newRow("rule drawn right to left")
        << QByteArray("272 400.5 m 72 399.5 l S") << Rects{QRectF(72, 400, 200, 15)};
    QTest::newRow("rule 1.6 off flat") << QByteArray("72 400 m 272 401.6 l S") << Rects{};
    QTest::newRow("rule 60 long: a rule, too short to fill in")
        << QByteArray("72 400 m 132 400 l S") << Rects{};
    // A thin rectangle counts as a rule along its middle, hence 400 + 0.5 / 2 = 400.25.
    QTest::newRow("rule as a thin filled rectangle")
        << QByteArray("72 400 200 0.5 re f") << Rects{QRectF(72, 400.25, 200, 15)};
    QTest::newRow("vertical hairline") << QByteArray("72 400 0.5 200 re f") << Rects{};

    QTest::newRow("two underlines 60 apart: one cell")
        << QByteArray("100 400 m 300 400 l S 100 460 m 300 460 l S") << Rects{QRectF(100, 400, 200, 60)};
    // The middle rule's ends are 20 and 50 points away from the others', so it pairs with neither.
    // It also keeps the outer two from pairing across it, though they would form a cell without
    // it.
    QTest::newRow("a shorter underline between: three blanks")
        << QByteArray("100 400 m 300 400 l S 100 460 m 300 460 l S 120 430 m 250 430 l S")
        << Rects{QRectF(100, 400, 200, 15), QRectF(120, 430, 130, 15), QRectF(100, 460, 200, 15)};
    // The result mixes both rules: the left edge 100 is the lower one's, while the width 192 is
    // the upper one's, 296 - 104.
    QTest::newRow("ends 4 apart pair")
        << QByteArray("100 400 m 300 400 l S 104 430 m 296 430 l S") << Rects{QRectF(100, 400, 192, 30)};
    // Only the left ends differ here; the right ends match at 300. One end out of line is enough
    // to prevent a cell.
    QTest::newRow("ends 5 apart do not") << QByteArray("100 400 m 300 400 l S 105 430 m 300 430 l S")
                                         << Rects{QRectF(100, 400, 200, 15), QRectF(105, 430, 195, 15)};
    // Rules this close are not a cell, and each keeps its full 15-point blank even though the two
    // then overlap between 413 and 415.
    QTest::newRow("13 apart: two blanks") << QByteArray("100 400 m 300 400 l S 100 413 m 300 413 l S")
                                          << Rects{QRectF(100, 400, 200, 15), QRectF(100, 413, 200, 15)};
    QTest::newRow("91 apart: two blanks") << QByteArray("100 400 m 300 400 l S 100 491 m 300 491 l S")
                                          << Rects{QRectF(100, 400, 200, 15), QRectF(100, 491, 200, 15)};
    // The rules are used up by the cell before it is judged too narrow, so they must not come back
    // as two separate blanks.
    QTest::newRow("cell 80 wide is dropped, its rules too")
        << QByteArray("100 400 m 180 400 l S 100 430 m 180 430 l S") << Rects{};

    // 262 by 0 horizontals every 43.67 points and 0 by 131 verticals: three rows.
    QTest::newRow("table of zero-height rectangles")
        << zeroHeightRules(72, 262, {500, 543.67, 587.33, 631}) + "72 500 0 131 re f 203 500 0 131 re f " +
               "334 500 0 131 re f"
        << Rects{QRectF(72, 500, 262, 43.67), QRectF(72, 543.67, 262, 43.66), QRectF(72, 587.33, 262, 43.67)};
    // Each row border is drawn once per column, and the shared borders twice (by the cell below and above).
    QTest::newRow("table of two columns, borders drawn per cell")
        << zeroHeightRules(72, 131, {500, 530, 530, 560}) + zeroHeightRules(203, 131, {500, 530, 530, 560})
        << Rects{QRectF(72, 500, 131, 30), QRectF(203, 500, 131, 30), QRectF(72, 530, 131, 30),
                 QRectF(203, 530, 131, 30)};
    // A rule drawn as a row of 5-point strokes, each overlapping the next, as groff draws \l.
    QByteArray segments = "0.4 w ";
    // The last stroke starts at 275 and ends at 280.5, so the joined rule is 180.5 long. Each
    // stroke alone would be far too short to give an area.
    for (int x = 100; x < 280; x += 5)
        segments += QByteArray::number(x) + " 400 m " + QByteArray::number(x + 5.5) + " 400 l S ";
    QTest::newRow("rule in 5-point segments") << segments << Rects{QRectF(100, 400, 180.5, 15)};
    QByteArray thinRects;
    // Pieces start at 100, 106 and so on up to 196 and are 4 long, so the rule ends at exactly
    // 200.
    for (int x = 100; x < 200; x += 6)
        thinRects += QByteArray::number(x) + " 400 4 0.5 re f ";
    QTest::newRow("rule in thin filled pieces 2 apart")
        << thinRects << Rects{QRectF(100, 400.25, 100, 15)};
    // Each piece is 40 long, too short to count alone, so an empty result proves they were not
    // joined; joined, they would make a rule 128 long.
    QTest::newRow("pieces 4 apart stay apart")
        << QByteArray("100 400 m 140 400 l S 144 400 m 184 400 l S 188 400 m 228 400 l S") << Rects{};
    // The pieces touch at 140 and would join into a rule 80 long if the pens matched, as the row
    // on restoring the pen shows. Only the line width keeps them apart.
    QTest::newRow("pieces of two pens stay apart")
        << QByteArray("0.5 w 100 400 m 140 400 l S 2 w 140 400 m 180 400 l S") << Rects{};
    QTest::newRow("pieces on two lines stay apart")
        << QByteArray("100 400 m 140 400 l S 140 402 m 180 402 l S") << Rects{};
    // The width of 2 is set between q and Q and must be forgotten, so both strokes have a 0.5 pen
    // and join.
    QTest::newRow("the pen is restored with the matrix")
        << QByteArray("0.5 w 100 400 m 140 400 l S q 2 w Q 140 400 m 180 400 l S") << Rects{QRectF(100, 400, 80, 15)};

    // Two rules 98 apart (too far for a cell) closed by a vertical at each end: a box drawn as four lines.
    const QByteArray frame = "72 337 m 504 337 l S 72 435 m 504 435 l S 72 337 m 72 435 l S 504 337 m 504 435 l S ";
    QTest::newRow("box of four lines") << frame << Rects{QRectF(72, 337, 432, 98)};
    // The right side stops at 400, 35 points below the top rule, so there is no box and each
    // horizontal falls back to a blank of its own.
    QTest::newRow("four lines, one side short")
        << QByteArray("72 337 m 504 337 l S 72 435 m 504 435 l S 72 337 m 72 435 l S 504 337 m 504 400 l S")
        << Rects{QRectF(72, 337, 432, 15), QRectF(72, 435, 432, 15)};
    // The rule at 435 serves twice, as the bottom of the 30-point cell above and as the top of the
    // box. A box pieced together from lines is listed after the cells, unlike one drawn as a
    // single shape.
    QTest::newRow("box of four lines under a table row")
        << frame + "72 465 m 504 465 l S"
        << Rects{QRectF(72, 435, 432, 30), QRectF(72, 337, 432, 98)};
    // The rule is drawn first but listed last: the order follows the kind of area, not the order
    // of drawing.
    QTest::newRow("boxes come before cells and blanks")
        << QByteArray("100 400 m 300 400 l S 100 700 200 50 re S")
        << Rects{QRectF(100, 700, 200, 50), QRectF(100, 400, 200, 15)};
}

void TestDrawnAreas::areasFromPageContent() {
    QFETCH(QByteArray, content);
    QFETCH(Rects, expected);
    const Rects actual = areasOfPage({content});
    QVERIFY2(sameRects(actual, expected), describe(actual).constData());
}

void TestDrawnAreas::shapesInsideForms_data() {
    QTest::addColumn<QByteArray>("pageContent");
    QTest::addColumn<QByteArray>("formContent");
    QTest::addColumn<QByteArray>("matrix");
    QTest::addColumn<Rects>("expected");
    QTest::newRow("form's matrix applied")
        << QByteArray("/Fm1 Do") << QByteArray("10 10 200 40 re S") << QByteArray("1 0 0 1 100 500")
        << Rects{QRectF(110, 510, 200, 40)};
    // The form's matrix applies first and the page's second: y = 10 * 2 - 100 = -80. The other way
    // round would give (10 - 100) * 2 = -180. The area is kept although it lies below y = 0.
    QTest::newRow("under the page's transform too")
        << QByteArray("q 1 0 0 1 0 -100 cm /Fm1 Do Q") << QByteArray("10 10 200 40 re S")
        << QByteArray("2 0 0 2 0 0") << Rects{QRectF(20, -80, 400, 80)};
    // The form ends with a scale of 3 still in force. If that or the form's matrix survived the
    // Do, the page's own box would land elsewhere, for example at x = 3 * 100 + 7 = 307.
    QTest::newRow("form's state does not leak")
        << QByteArray("/Fm1 Do 100 600 200 50 re S") << QByteArray("q 5 0 0 5 0 0 cm Q 3 0 0 3 0 0 cm")
        << QByteArray("1 0 0 1 7 7") << Rects{QRectF(100, 600, 200, 50)};
    // The form's rule lands at y = 440, so it can close a cell with the page's rule at 400. Rules
    // must be gathered across forms before pairing.
    QTest::newRow("rules inside and outside pair up")
        << QByteArray("100 400 m 300 400 l S /Fm1 Do") << QByteArray("0 0 m 200 0 l S")
        << QByteArray("1 0 0 1 100 440") << Rects{QRectF(100, 400, 200, 40)};
}

// Embedded forms are drawn inline by the PDF engine, under their own matrix: their shapes count like the
// page's.
void TestDrawnAreas::shapesInsideForms() {
    QFETCH(QByteArray, pageContent);
    QFETCH(QByteArray, formContent);
    QFETCH(QByteArray, matrix);
    QFETCH(Rects, expected);
    FixturePage page{pageContent};
    // Fm1 must match the name used by the Do operators, and 4 must be the number the fixture gives
    // the first extra object, or the form is not found.
    page.resources = "/XObject << /Fm1 4 0 R >>";
    const Rects actual = areasOfPage(page, {formObject(formContent, matrix)});
    QVERIFY2(sameRects(actual, expected), describe(actual).constData());
}

// The PDF engine drops an unbalanced restore itself, so this one is fed as operators.
void TestDrawnAreas::restoreWithoutSaveIsIdentity() {
    // The restore has nothing to pop and must reset the matrix. Were it merely ignored, the scale
    // of 2 would remain and the box would come out at (200, 1200), 400 by 100.
    const QVector<PdfOperator> ops = {
        {PdfOp::Transform, {2, 0, 0, 2, 0, 0}},
        {PdfOp::Restore, {}},
        {PdfOp::Rect, {100, 600, 200, 50}},
        {PdfOp::Stroke, {}},
    };
    QVERIFY(sameRects(rectsOf(detectAnswerAreas(ops)), {QRectF(100, 600, 200, 50)}));
}

QTEST_GUILESS_MAIN(TestDrawnAreas)
#include "tst_drawn_areas.moc"
