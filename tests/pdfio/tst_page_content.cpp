// A page's text and operators come out the same whichever way its content is read: the fast scan, MuPDF's
// interpreter (for content the scan leaves to it) or MuPDF's structured text (for text the reader does not
// follow itself).
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"

#include <QLoggingCategory>
#include <QtTest>

using namespace wn;

namespace {

// How each read went, as the engine reports it on its debug channel.
QStringList messages;
// Takes the place of Qt's handler and passes nothing on, so messages of any category land in the
// list until cleanupTestCase.
void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    messages << message;
}

// A second font (selected through a graphics state) whose codes a–e show fi, fl, alef, bet and an em space; a
// form; a hidden optional content group; a tiling pattern.
const QVector<QByteArray> OBJECTS = {
    "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding << /Differences [97 /fi /fl /afii57664 "
    "/afii57665 /uni2003] >> >>",
    "<< /Type /XObject /Subtype /Form /BBox [0 0 600 800] /Matrix [0.5 0 0 0.5 100 100] /Length 53 "
    ">>\nstream\n"
    "BT /F1 12 Tf 0 0 Td (inside a form) Tj ET 0 0 50 20 re S\nendstream",
    "<< /Type /OCG /Name (off) >>",
    "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Resources << >> "
    "/Length 12 >>\nstream\n0 0 5 5 re f\nendstream",
};
// Numbers follow the order of OBJECTS, starting at 4: font, form, optional content group, pattern.
// Reordering that list breaks these references.
const QByteArray RESOURCES = "/ExtGState << /G1 << /Font [4 0 R 12] >> >> /XObject << /Fm0 5 0 R >> "
                             "/Properties << /oc1 6 0 R >> /Pattern << /P0 7 0 R >>";
const QByteArray CATALOG = "/OCProperties << /OCGs [6 0 R] /D << /OFF [6 0 R] >> >>";

std::unique_ptr<PdfDocument> openPage(const QByteArray& content) {
    FixturePage page{content};
    page.resources = RESOURCES;
    return PdfDocument::open(fixturePdf({page}, CATALOG, OBJECTS));
}

// One page read through each separate call and again through content(), which returns all three
// kinds together, plus what was logged meanwhile.
struct Read {
    QVector<TextItem> items;
    QVector<TextLine> layer;
    QVector<PdfOperator> ops;
    PageContent content;
    QStringList log;
};

// Braced initialisers run left to right, so the four reads happen in the order written. The log
// starts empty and is copied only once they are done.
Read readAll(const QByteArray& content) {
    const auto doc = openPage(content);
    // Drops messages from opening the document and from earlier reads, so the log covers these
    // reads alone.
    messages.clear();
    Read r{doc->textItems(0), doc->textLayer(0), doc->operators(0), doc->content(0), {}};
    r.log = messages;
    return r;
}

bool logged(const Read& r, const char* what) {
    return !r.log.filter(QLatin1String(what)).isEmpty();
}

// The size check guards the indexing below. A failed QCOMPARE returns from this helper only: the
// caller carries on, but the test is still marked as failed.
void compareItems(const QVector<TextItem>& actual, const QVector<TextItem>& expected) {
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual[i].str, expected[i].str);
        QCOMPARE(actual[i].transform, expected[i].transform);
        QCOMPARE(actual[i].width, expected[i].width);
        QCOMPARE(actual[i].height, expected[i].height);
    }
}

// Both the separate results and the combined content of the actual read are measured against the
// separate results of the expected one.
void compareRead(const Read& actual, const Read& expected) {
    compareItems(actual.items, expected.items);
    compareItems(actual.content.textItems, expected.items);
    for (const QVector<TextLine>* layer : {&actual.layer, &actual.content.textLines}) {
        QCOMPARE(layer->size(), expected.layer.size());
        for (int i = 0; i < layer->size(); ++i) {
            QCOMPARE((*layer)[i].chars.size(), expected.layer[i].chars.size());
            for (int j = 0; j < (*layer)[i].chars.size(); ++j) {
                const TextChar &a = (*layer)[i].chars[j], &e = expected.layer[i].chars[j];
                QCOMPARE(a.text, e.text);
                QCOMPARE(a.quad, e.quad);
                QCOMPARE(a.origin, e.origin);
                QCOMPARE(a.size, e.size);
            }
        }
    }
    for (const QVector<PdfOperator>* ops : {&actual.ops, &actual.content.operators}) {
        QCOMPARE(ops->size(), expected.ops.size());
        for (int i = 0; i < ops->size(); ++i) {
            QCOMPARE(int((*ops)[i].op), int(expected.ops[i].op));
            QCOMPARE((*ops)[i].args, expected.ops[i].args);
        }
    }
}

} // namespace

// Each row is a content stream and the text it should give. The test reads it as it stands, then
// twice more with a harmless ending that forces another reader, and compares those reads with the
// first. The debug log proves which reader ran, so the checks depend on initTestCase having
// switched it on.
class TestPageContent : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameWhicheverWayRead_data();
    void sameWhicheverWayRead();
};

void TestPageContent::initTestCase() {
    QLoggingCategory::setFilterRules(QStringLiteral("wn.pdfio.debug=true"));
    qInstallMessageHandler(collect);
}

void TestPageContent::cleanupTestCase() {
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules({});
}

void TestPageContent::sameWhicheverWayRead_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text"); // all text items, joined
    // TJ numbers are thousandths of the font size, and negative ones move right: -250 at size 12
    // is 3 points and reads as a space, while -3000 is 36 points and starts a new item.
    QTest::newRow("gaps between words")
        << QByteArray("BT /F1 12 Tf 72 700 Td [(Name:)-250(Siti)-3000(Class:)] TJ ET")
        << QStringLiteral("Name: Siti|Class:");
    // The graphics state switches to the font in object 4, whose codes a and b are the fi and fl
    // ligatures, reported as separate letters.
    QTest::newRow("font and size changes")
        << QByteArray("BT /F1 12 Tf 72 700 Td (Name) Tj /F1 20 Tf (big) Tj /G1 gs (ab) Tj ET")
        << QStringLiteral("Name|big|fifl");
    // Character spacing of 3 scaled to 80% adds 2.4 points after each glyph, enough at size 12 to
    // read as a space between letters.
    QTest::newRow("spacing, scaling and rise")
        << QByteArray("BT /F1 12 Tf 3 Tc 6 Tw 80 Tz 3 Ts 72 700 Td (word spacing) Tj ET")
        << QStringLiteral("w o r d  s p a c i n g");
    // Leading is 14, and T* and ' each go down a line, so the baselines are 700, 672, 658 and,
    // after TD, 628. The " operator also sets character spacing to 1, too little to read as
    // spaces.
    QTest::newRow("lines and quotes")
        << QByteArray("BT /F1 11 Tf 14 TL 72 700 Td (one) Tj T* (two) ' 2 1 (three) \" 0 -30 TD (four) Tj ET")
        << QStringLiteral("one|two|three|four");
    // Helvetica's B is 667 thousandths wide: the second B lands on the first.
    QTest::newRow("printed twice") << QByteArray("BT /F1 12 Tf 72 700 Td [(B) 667 (Bold)] TJ ET")
                                   << QStringLiteral("Bold");
    // Mode 3 paints nothing and mode 7 only clips, yet both still count as text. Each change of
    // mode starts a new item.
    QTest::newRow("render modes") << QByteArray("BT /F1 12 Tf 72 700 Td 3 Tr (unseen) Tj 7 Tr ( clip) Tj 1 "
                                                "Tr ( outline) Tj 0 Tr ( fill) Tj ET")
                                  << QStringLiteral("unseen| clip| outline| fill");
    // The first matrix turns text a quarter turn anticlockwise at (300, 200). The second puts (50,
    // 100) at (100, 50), with glyphs twice as wide and half as high.
    QTest::newRow("turned and stretched")
        << QByteArray("q 0 1 -1 0 300 200 cm BT /F1 12 Tf 0 0 Td (turned) Tj ET Q "
                      "q 2 0 0 0.5 0 0 cm BT /F1 12 Tf 50 100 Td (stretched) Tj ET Q")
        << QStringLiteral("turned|stretched");
    // The form's matrix halves its content and moves it to (100, 100), so its 12 point text comes
    // out at 6.
    QTest::newRow("form") << QByteArray("/Fm0 Do BT /F1 12 Tf 72 600 Td (after the form) Tj ET")
                          << QStringLiteral("inside a form|after the form");
    QTest::newRow("optional content") << QByteArray("/OC /oc1 BDC BT /F1 12 Tf 72 700 Td (hidden) Tj ET EMC "
                                                    "BT /F1 12 Tf 72 680 Td (shown) Tj ET")
                                      << QStringLiteral("shown");
    // With no pattern chosen yet there is nothing to paint with, so the text is left out, unlike
    // text in the invisible render mode. Setting a grey brings text back.
    QTest::newRow("pattern space before a pattern")
        << QByteArray("/Pattern cs BT /F1 12 Tf 72 700 Td (unpainted) Tj ET 0 g "
                      "BT /F1 12 Tf 72 680 Td (painted) Tj ET")
        << QStringLiteral("painted");
    // Codes c and d are alef and bet, kept in the order they are drawn. The em space for e comes
    // out as an ordinary space, hence two at the end.
    QTest::newRow("ligatures and right to left") << QByteArray("BT /G1 gs 72 700 Td (ab cdcd e) Tj ET")
                                                 << QStringLiteral("fifl ") + QChar(0x5D0) + QChar(0x5D1) +
                                                        QChar(0x5D0) + QChar(0x5D1) + QStringLiteral("  ");
    // Octal \101\102 is AB, and a backslash before a line break joins the lines. In the hex string
    // blanks are skipped and the odd last digit 2 is padded to 20, a space.
    QTest::newRow("string syntax") << QByteArray("BT /F1 12 Tf 72 700 Td (esc\\(aped\\) \\101\\102 "
                                                 "line\\\ncontinued) Tj <48 65 6C6C 6F 2> Tj ET")
                                   << QStringLiteral("esc(aped) AB linecontinuedHello ");
    QTest::newRow("paths alongside text")
        << QByteArray("q 2 w 0 0 1 RG 72 690 m 300 690 l S Q BT /F1 12 Tf 72 700 Td (with a rule) Tj ET "
                      "10 10 100 50 re f")
        << QStringLiteral("with a rule");
}

void TestPageContent::sameWhicheverWayRead() {
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    const Read scanned = readAll(content);
    QStringList strs;
    for (const TextItem& item : scanned.items)
        strs << item.str;
    QCOMPARE(strs.join(QLatin1Char('|')), text);
    // Without this a row could fall back to another reader unnoticed, and the comparisons below
    // would no longer test the scan.
    QVERIFY2(!logged(scanned, "interpreter") && !logged(scanned, "structured text"),
             qPrintable(scanned.log.join('\n')));

    // The scan leaves a compatibility section to MuPDF's interpreter; it changes nothing here.
    const Read interpreted = readAll(content + " BX EX");
    QVERIFY(logged(interpreted, "interpreter") && !logged(interpreted, "structured text"));
    // Operators are compared by count as well, so the added ending must not appear in the list.
    compareRead(interpreted, scanned);

    // Text in a pattern's colour is left to MuPDF's structured text; choosing one last paints nothing.
    const Read structured = readAll(content + " /Pattern cs /P0 scn");
    QVERIFY(logged(structured, "structured text"));
    compareRead(structured, scanned);
}

QTEST_GUILESS_MAIN(TestPageContent)
#include "tst_page_content.moc"
