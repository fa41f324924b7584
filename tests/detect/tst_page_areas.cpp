// One page's answer areas as the editor asks for them: form fields first, the drawn shapes only without them.
#include "detect/page_areas.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace wn;

namespace {

// A widget annotation of a field.
QByteArray widget(const QByteArray& type, const QByteArray& name, const QByteArray& rect,
                  int fieldFlags = 0) {
    // The rectangle is two corners, not a corner and a size: "100 700 300 720" is 200 wide and 20
    // tall. The flags go out unchanged as /Ff, where the PDF format keeps read-only in bit 1 and
    // multiline in bit 13, hence the 1 and 1 << 12 passed below.
    return "<< /Type /Annot /Subtype /Widget /FT /" + type + " /T (" + name + ") /F 4 /Ff " +
           QByteArray::number(fieldFlags) + " /Rect [" + rect + "] >>";
}

// A page whose annotations are objects 4, 5, …, with `content` drawn on it.
std::unique_ptr<PdfDocument> formPdf(const QByteArray& content, const QVector<QByteArray>& widgets) {
    // Two widgets give "4 0 R 5 0 R ". The same references go into the page's /Annots and the
    // form's /Fields, so a widget is both on the page and part of the form.
    QByteArray refs;
    for (int i = 0; i < widgets.size(); ++i)
        refs += QByteArray::number(4 + i) + " 0 R ";
    FixturePage page{content};
    page.extra = "/Annots [" + refs + "]";
    return PdfDocument::open(fixturePdf({page}, "/AcroForm << /Fields [" + refs + "] >>", widgets));
}

// Every field is also drawn as a bordered box, as form makers do.
const QByteArray FIELD_BOXES = "100 700 200 20 re S 100 600 200 20 re S 100 300 400 200 re S";

} // namespace

// QtTest calls the private slots in turn, and one whose name ends in _data fills the table that
// the slot of the same name then runs through row by row.
class TestPageAreas : public QObject {
    Q_OBJECT
  private slots:
    void formFieldsOnly();
    void noUsableFieldFallsThroughToShapes();
    void damagedAnnotationsFallThroughToShapes();
    void shapesScoredAgainstText();
    void byPageKind();
    void placesAmongText_data();
    void placesAmongText();
    void worksheetsFromOtherPrograms_data();
    void worksheetsFromOtherPrograms();
};

// Five widgets go in and three areas come out, in widget order: the two buttons are passed over,
// with or without flag 1 << 15. The boxes of FIELD_BOXES lie on the same three places as the text
// fields, so a count of 3 also shows that drawn shapes are not added beside the form areas.
void TestPageAreas::formFieldsOnly() {
    // The "class" field gives its corners in reverse, 300 620 before 100 600, and must still come
    // out as x 100, y 600, 200 by 20.
    const auto doc =
        formPdf(FIELD_BOXES,
                {widget("Tx", "name", "100 700 300 720"), widget("Btn", "agree", "320 700 332 712"),
                 widget("Tx", "class", "300 620 100 600"), widget("Btn", "late", "320 600 332 612", 1 << 15),
                 widget("Tx", "essay", "100 300 500 500", 1 << 12)});
    const QVector<AnswerArea> areas = detectPdfPageAreas(*doc, 0);
    QCOMPARE(areas.size(), 3);
    const QStringList names = {"name", "class", "essay"};
    const QVector<QRectF> rects = {{100, 700, 200, 20}, {100, 600, 200, 20}, {100, 300, 400, 200}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(areas[i].fieldName, names[i]);
        QCOMPARE(QRectF(areas[i].x, areas[i].y, areas[i].w, areas[i].h), rects[i]);
        QCOMPARE(areas[i].tier, QStringLiteral("auto"));
        QCOMPARE(areas[i].score, 99.0);
        QCOMPARE(areas[i].source, QStringLiteral("form"));
        QCOMPARE(areas[i].multiline, i == 2);
    }
}

// A read-only field and a 5-point-tall one give no form areas, so the drawn box is found instead.
void TestPageAreas::noUsableFieldFallsThroughToShapes() {
    const auto doc = formPdf("100 600 200 50 re S", {widget("Tx", "total", "100 700 300 720", 1),
                                                     widget("Tx", "tiny", "100 650 300 655")});
    const QVector<AnswerArea> areas = detectPdfPageAreas(*doc, 0);
    QCOMPARE(areas.size(), 1);
    QCOMPARE(QRectF(areas[0].x, areas[0].y, areas[0].w, areas[0].h), QRectF(100, 600, 200, 50));
    QVERIFY(areas[0].source.isEmpty());
    QCOMPARE(areas[0].score, 3.0);
}

// Object 4 has a number where its rectangle should be, and 9 0 R points past the single extra
// object supplied. Neither may stop the page from being read, so the one area expected is the
// drawn box.
void TestPageAreas::damagedAnnotationsFallThroughToShapes() {
    FixturePage page{"100 600 200 50 re S"};
    page.extra = "/Annots [4 0 R 9 0 R] ";
    const auto doc = PdfDocument::open(fixturePdf({page}, {}, {"<< /Subtype /Widget /FT /Tx /Rect 7 >>"}));
    QCOMPARE(detectPdfPageAreas(*doc, 0).size(), 1);
}

void TestPageAreas::shapesScoredAgainstText() {
    // The question's baseline at 660 is 10 above the first box's top, 600 + 50, which adds 3 to
    // the 3 for an empty box. The second box spans y 380 to 430 and so holds the words at 400. The
    // widths, 200 and 300, are too far apart for the boxes to count as siblings.
    FixturePage page{"BT /F1 12 Tf 100 660 Td (1. Explain why the sky is blue?) Tj ET 100 600 200 50 re S "
                     "BT /F1 12 Tf 100 400 Td (oxygen nitrogen) Tj ET 90 380 300 50 re S"};
    const auto doc = PdfDocument::open(fixturePdf({page}));
    const QVector<AnswerArea> areas = detectPdfPageAreas(*doc, 0);
    QCOMPARE(areas.size(), 2);
    QCOMPARE(areas[0].score, 6.0);
    QCOMPARE(areas[0].tier, QStringLiteral("auto"));
    // Printed words inside cost 4, and the 3 for emptiness is not given. The area is still
    // returned, marked ignored, so a caller has to filter by tier as offered() does.
    QCOMPARE(areas[1].score, -4.0);
    QCOMPARE(areas[1].tier, QStringLiteral("ignored"));
}

void TestPageAreas::byPageKind() {
    const auto doc = PdfDocument::open(fixturePdf({{"100 600 200 50 re S"}, {"100 300 300 40 re S"}}));
    // The page number is 1 but the source index is also 1, which is the second page of the PDF.
    // The index decides, so the box at y 300 is expected.
    const Page second = makePdfPage(1, 595.28, 841.89, 1);
    QCOMPARE(pageAnswerAreas(second, doc.get()).size(), 1);
    QCOMPARE(pageAnswerAreas(second, doc.get()).first().y, 300.0);
    QVERIFY(pageAnswerAreas(second, nullptr).isEmpty());
    QVERIFY(pageAnswerAreas(makeTemplatePage(1, 595.28, 841.89, "ruled"), doc.get()).isEmpty());
    Page scan = makeScanPage(1, 595.28, 841.89, "photo");
    AnswerArea stored;
    stored.x = 40;
    stored.tier = QStringLiteral("suggested");
    scan.ocrAreas = {stored};
    const QVector<AnswerArea> areas = pageAnswerAreas(scan, doc.get());
    QCOMPARE(areas.size(), 1);
    QCOMPARE(areas[0].x, 40.0);
}

using Found = QVector<QPair<QRectF, QString>>; // each area offered ("auto" or "suggested") and its tier
Q_DECLARE_METATYPE(Found)

namespace {

// The areas offered on page `index`, with their tiers.
Found offered(const PdfDocument& doc, int index) {
    Found found;
    for (const AnswerArea& a : detectPdfPageAreas(doc, index))
        if (a.tier != QLatin1String("ignored")) found.append({QRectF(a.x, a.y, a.w, a.h), a.tier});
    return found;
}

QByteArray describe(const Found& found) {
    QByteArray out;
    for (const auto& [r, tier] : found)
        out += QByteArray::number(r.x()) + ',' + QByteArray::number(r.y()) + ' ' + QByteArray::number(r.width()) +
               'x' + QByteArray::number(r.height()) + ' ' + tier.toLatin1() + "; ";
    return out;
}

} // namespace

void TestPageAreas::placesAmongText_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Found>("expected");
    // Rules across the whole table and a vertical after the printed first column.
    QByteArray table;
    // Three rows of 30 points: a printed heading from 560 to 590, then Nucleus and Vacuole. The
    // vertical at 200 makes the answer column 472 - 200 = 272 wide.
    for (double y : {500, 530, 560, 590})
        table += strokeLine(72, y, 472, y);
    table += strokeLine(72, 500, 72, 590) + strokeLine(200, 500, 200, 590) + strokeLine(472, 500, 472, 590);
    table += showText(76, 570, "Organelle") + showText(204, 570, "Function") + showText(76, 540, "Nucleus") +
             showText(76, 510, "Vacuole");
    // Each empty cell has 3 points for being empty and 2 for the other one of its width, and 5 is
    // enough for auto.
    QTest::newRow("empty cells beside a printed label column")
        << table << Found{{QRectF(200, 500, 272, 30), "auto"}, {QRectF(200, 530, 272, 30), "auto"}};
    // Alone, without a sibling of its width, the empty cell is only suggested.
    QTest::newRow("a row with every cell printed gives nothing")
        << QByteArray(table).replace("(Vacuole)", "(Vacuole) Tj 128 0 Td (stores water)")
        << Found{{QRectF(200, 530, 272, 30), "suggested"}};

    // The same table drawn with rules only: the room beside each printed label is still an answer place.
    QByteArray ruledOnly;
    // Without verticals the left edge has to come from the label. "Liquid" is the longer word, so
    // its area starts further right, and both areas end with the rules at 472, as in 472 - 114.68
    // = 357.32.
    for (double y : {500, 522, 544})
        ruledOnly += strokeLine(72, y, 472, y);
    ruledOnly += showText(80, 529, "Solid") + showText(80, 507, "Liquid");
    QTest::newRow("the room beside labels in a table of rules only")
        << ruledOnly << Found{{QRectF(114.68, 500, 357.32, 22), "auto"}, {QRectF(110.23, 522, 361.77, 22), "auto"}};
    // A question printed between two rules: its lower rule is the line to write on.
    QTest::newRow("a writing line under a question printed between rules")
        << strokeLine(72, 430, 472, 430) + showText(72, 410, "5. Tulis jawapan anda dalam Bahasa Melayu.") +
               strokeLine(72, 375, 472, 375)
        << Found{{QRectF(72, 375, 400, 15), "auto"}};

    const QByteArray question = showText(72, 660, "1. Explain how a river forms a meander.");
    // The rules are 24 apart, so the lower two areas reach up to the next rule. Nothing is ruled
    // above 640, and that area gets a height of 15, ending at 655, just under the question's
    // baseline at 660.
    const QByteArray lines =
        strokeLine(72, 640, 522, 640) + strokeLine(72, 616, 522, 616) + strokeLine(72, 592, 522, 592);
    QTest::newRow("every writing line under a question")
        << question + lines
        << Found{{QRectF(72, 592, 450, 24), "auto"}, {QRectF(72, 616, 450, 24), "auto"},
                 {QRectF(72, 640, 450, 15), "auto"}};
    // Two verticals from 592 to 640 close the lines into cells. Three rules then bound two cells,
    // and the room above 640 is no longer offered.
    QTest::newRow("lines with sides drawn are a table, not writing lines")
        << question + lines + strokeLine(72, 592, 72, 640) + strokeLine(522, 592, 522, 640)
        << Found{{QRectF(72, 592, 450, 24), "auto"}, {QRectF(72, 616, 450, 24), "auto"}};

    // The box's top left corner is at 100,400, so a label at 104,388 starts 4 in and 12 down. The
    // four rows that follow show what lets a box with print in it still count: a short label, with
    // a colon, in that corner. Changing any one of the three gives no area.
    const QByteArray box = "100 300 300 100 re S ";
    QTest::newRow("a box with its label in the corner")
        << box + showText(104, 388, "Working:") << Found{{QRectF(100, 300, 300, 100), "auto"}};
    QTest::newRow("a box with a word in the corner, no colon")
        << box + showText(104, 388, "Working") << Found{};
    QTest::newRow("a box with a sentence in the corner")
        << box + showText(104, 388, "Show all of your working here:") << Found{};
    QTest::newRow("a box with its label away from the corner")
        << box + showText(200, 350, "Working:") << Found{};

    // The area leaves the label out: "Name: " is 3.223 ems, so at 12 points the blank starts at 72
    // + 38.68 = 110.68, and 14 underscores of 6.672 make it 93.41 wide.
    QTest::newRow("a labelled blank of underscores")
        << showText(72, 700, "Name: ______________", 12)
        << Found{{QRectF(72 + 3.223 * 12, 700, 14 * 6.672, 15), "auto"}};

    // A column of printed words and two answer columns under a question: its empty cells, and never one
    // holding print, however the table's borders are drawn.
    const QVector<double> columns = {72, 192, 342, 492}, rows = {700, 676, 652, 628};
    const QByteArray verbs = showText(72, 716, "Which forms of these verbs are missing?") +
                             showText(76, 684, "Base form") + showText(196, 684, "Past tense") +
                             showText(346, 684, "Past participle") + showText(76, 660, "swim") +
                             showText(76, 636, "eat");
    const Found verbCells = {{QRectF(192, 652, 150, 24), "auto"}, {QRectF(342, 652, 150, 24), "auto"},
                             {QRectF(192, 628, 150, 24), "auto"}, {QRectF(342, 628, 150, 24), "auto"}};
    QTest::newRow("a table's borders drawn across it") << tableBorders(columns, rows) + verbs << verbCells;
    QTest::newRow("a table's borders drawn per cell")
        << tableBorders(columns, rows, true) + verbs << verbCells;
    QByteArray thin; // per cell, as zero-height rectangles, with hairline verticals
    // Four rows by three columns give 12 filled rectangles with no height, so a rule is made here
    // of three pieces that meet end to end.
    for (double y : rows)
        for (qsizetype c = 0; c + 1 < columns.size(); ++c)
            thin += QByteArray::number(columns[c]) + ' ' + QByteArray::number(y) + ' ' +
                    QByteArray::number(columns[c + 1] - columns[c]) + " 0 re f ";
    for (double x : columns)
        thin += QByteArray::number(x) + " 628 0 72 re f ";
    QTest::newRow("a table's borders as thin rectangles per cell") << thin + verbs << verbCells;

    QByteArray numbers;
    Found numberCells;
    for (int c = 0; c < 4; ++c) {
        numbers += showText(100 + 60 * c, 684, QByteArray::number(c + 1));
        numberCells.append({QRectF(72 + 60 * c, 648, 60, 28), "auto"});
    }
    QTest::newRow("a row of numbers over a row of empty cells")
        << tableBorders({72, 132, 192, 252, 312}, {700, 676, 648}) + numbers << numberCells;

    // Rules beside a table pair up with one another, not with the table's, and leave its cells whole.
    QByteArray beside = tableBorders({72, 150, 250}, {700, 676, 652}) + showText(76, 684, "Animal") +
                        showText(154, 684, "Habitat") + showText(76, 660, "frog");
    // The loose rules at 690 and 660 fall between the table's at 700, 676 and 652. Paired with
    // those they would give wrong heights; paired together they give 30 and, for the upper one,
    // 15. The table's empty cell has no sibling of width 100, so 3 for empty and 1 for its strip
    // shape leave it suggested.
    QTest::newRow("a table beside a column of rules")
        << beside + strokeLine(305, 690, 520, 690) + strokeLine(305, 660, 520, 660)
        << Found{{QRectF(150, 652, 100, 24), "suggested"}, {QRectF(305, 660, 215, 30), "auto"},
                 {QRectF(305, 690, 215, 15), "auto"}};
}

void TestPageAreas::placesAmongText() {
    QFETCH(QByteArray, content);
    QFETCH(Found, expected);
    const auto doc = PdfDocument::open(fixturePdf({{content}}));
    Found found = offered(*doc, 0);
    // In no particular order.
    const auto byPlace = [](const auto& a, const auto& b) {
        return std::pair(a.first.x(), a.first.y()) < std::pair(b.first.x(), b.first.y());
    };
    std::sort(found.begin(), found.end(), byPlace);
    std::sort(expected.begin(), expected.end(), byPlace);
    bool same = found.size() == expected.size();
    for (qsizetype i = 0; same && i < found.size(); ++i) {
        const QRectF &a = found[i].first, &e = expected[i].first;
        same = std::abs(a.x() - e.x()) < 0.5 && std::abs(a.y() - e.y()) < 0.5 &&
               std::abs(a.width() - e.width()) < 0.5 && std::abs(a.height() - e.height()) < 0.5 &&
               found[i].second == expected[i].second;
    }
    QVERIFY2(same, describe(found).constData());
}

// Worksheets written in LibreOffice and groff, with their hand-marked answer places: each place is offered
// ("auto" or "suggested") by an area holding its centre, and every offered area holds a place's centre.
void TestPageAreas::worksheetsFromOtherPrograms_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("LibreOffice from HTML") << "en_cells";
    QTest::newRow("LibreOffice, flat ODT, Malay") << "ms_sejarah";
    QTest::newRow("groff") << "en_fractions";
}

// The checks run both ways: a missed place fails the first loop, and an area where nothing is to
// be answered fails the second. Centres are compared instead of edges, so an area may differ in
// size from the hand-marked one, and one area may hold several places.
void TestPageAreas::worksheetsFromOtherPrograms() {
    QFETCH(QString, name);
    const QString base = QStringLiteral(WN_TEST_DATA "/worksheets/areas/") + name;
    QFile pdf(base + ".pdf"), truth(base + ".truth.json");
    QVERIFY(pdf.open(QIODevice::ReadOnly) && truth.open(QIODevice::ReadOnly));
    const auto doc = PdfDocument::open(pdf.readAll());
    QVector<QPointF> places;
    // The first page's places are read, to match page index 0 asked for below. A missing key
    // yields an empty list here, and then any offered area fails the second loop.
    for (const QJsonValue& v : QJsonDocument::fromJson(truth.readAll())
                                   .object()["pages"].toArray()[0].toObject()["places"].toArray()) {
        const QJsonObject o = v.toObject();
        places.append(QRectF(o["x"].toDouble(), o["y"].toDouble(), o["w"].toDouble(), o["h"].toDouble()).center());
    }
    const Found found = offered(*doc, 0);
    for (const QPointF& p : places)
        QVERIFY2(std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.first.contains(p); }),
                 qPrintable(QStringLiteral("nothing offered at %1,%2").arg(p.x()).arg(p.y())));
    for (const auto& [rect, tier] : found)
        QVERIFY2(std::any_of(places.begin(), places.end(), [&](const QPointF& p) { return rect.contains(p); }),
                 describe({{rect, tier}}).constData());
}

QTEST_GUILESS_MAIN(TestPageAreas)
#include "tst_page_areas.moc"
