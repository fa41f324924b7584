// The finished PDF, read back: pages, sizes, text positions, faces and drawn paths.
#include "export/export_document.h"
#include "export/font_files.h"
#include "model/page.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"
#include "pdfio/pdf_font.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

// Exports small documents built in memory, then reads the PDF bytes back as text items, drawing
// operators, rendered pixels or raw bytes and compares them with figures worked out by hand. The
// helpers after the class serve the two ends of that path: some build the source pages, answers
// and options, others pull text and widths out of the result. Page positions are in points
// measured up from the bottom left, so an answer's first baseline is its top minus its type size.
// The class has no fields, so the tests share no state and can run in any order or alone.
class TestExport : public QObject {
    Q_OBJECT
  private slots:
    void pagesInOrderNumberedNofM();
    // Qt Test doesn't run a slot ending in _data as a test: it calls it to fill the rows for the
    // slot of the same name without the suffix. Rename the two together, or the test loses its
    // rows.
    void failsBeforeWriting_data();
    void failsBeforeWriting();
    void standardFaceWritesWinAnsi();
    void cjkAnswerInSubsetFace();
    void lineLayout();
    void faces_data();
    void faces();
    void woff2CustomFontFallsBack_data();
    void woff2CustomFontFallsBack();
    void turnedPage();
    void missingSourcePageIsBlankOfRecordedSize();
    void negativeShapesAndArrow();
    void numberingClampedAtTopRight();
    void numberingNotANumberTakesDefault_data();
    void numberingNotANumberTakesDefault();
    void creditMark();
    void photographedPagesEmbedTheirJpegOnce();
    void pictureObjectsAndVoiceNotes();
};

namespace {

// Gives each page its own words, "Printed one" to "Printed four", so a test can tell which source
// page ended up where. There are four names, so `pages` must not exceed 4.
QByteArray worksheet(int pages) {
    const char* names[] = {"one", "two", "three", "four"};
    QVector<FixturePage> list;
    for (int i = 0; i < pages; ++i)
        list << textPage(QByteArray("Printed ") + names[i]);
    return fixturePdf(list);
}

Document docOf(const QVector<Page>& pages) {
    Document doc;
    doc.id = QStringLiteral("d");
    doc.name = QStringLiteral("Sheet.pdf");
    doc.pages = pages;
    return doc;
}

// `text` replaces whatever options.text held; the other options are kept. x and y are the top left
// of the box: with the default size of 11, an answer at (72, 500) is read back at x 74, two points
// in, with its baseline at 489.
PageObject answer(double x, double y, double w, const QString& text, TextOptions options = {}) {
    options.text = text;
    PageObject o = makeTextObject(x, y, w, options);
    return o;
}

// The credit mark is on by default and draws text of its own, which would upset the tests that
// compare a page's whole text or count its items.
ExportOptions plain() {
    ExportOptions o;
    o.watermark = false;
    return o;
}

// The bar keeps separate items apart. Comparing the whole string with a phrase that has no bar
// therefore also proves that the page holds a single text item, and a page without text gives an
// empty string.
QString pageText(const PdfDocument& pdf, int index) {
    QStringList parts;
    for (const TextItem& item : pdf.textItems(index))
        parts << item.str;
    return parts.join(QLatin1Char('|'));
}

// Takes the first match in the order the items are read, so `text` should occur in one item of the
// page. The item is returned as a copy, with its position and width.
std::optional<TextItem> itemWith(const PdfDocument& pdf, int index, const QString& text) {
    for (const TextItem& item : pdf.textItems(index))
        if (item.str.contains(text)) return item;
    return std::nullopt;
}

// Measures with the font's own metrics instead of the exported file, which gives the credit mark
// test a width to compare against.
double standardWidth(const char* face, double size, const char* text) {
    return PdfFont::standard(QString::fromLatin1(face)).width(QString::fromLatin1(text), size);
}

} // namespace

void TestExport::pagesInOrderNumberedNofM() {
    QVector<Page> pages;
    for (int i = 0; i < 3; ++i)
        pages << makePdfPage(i + 1, 595.28, 841.89, i);
    ExportOptions options = plain();
    // Page numbers count from 1 and their order is the order of output. Page 9 does not exist and
    // is dropped without an error, which leaves two pages: the third, then the first.
    options.pageNumbers = QVector<int>{3, 1, 9};
    options.numberPages = true;
    options.numbering.format = QStringLiteral("n-of-m");
    // Numbering follows the exported pages, not their place in the document. With two pages
    // starting at 5 the last number is 5 + 2 - 1 = 6, so the labels are "5 of 6" and "6 of 6".
    options.numbering.start = 5;
    const ExportResult result = exportDocument(docOf(pages), worksheet(3), options);
    QCOMPARE(result.pages, 2);
    const auto pdf = PdfDocument::open(result.bytes);
    QCOMPARE(pdf->pageCount(), 2);
    QVERIFY(pageText(*pdf, 0).contains("Printed three"));
    QVERIFY(pageText(*pdf, 0).contains("5 of 6"));
    QVERIFY(pageText(*pdf, 1).contains("Printed one"));
    QVERIFY(pageText(*pdf, 1).contains("6 of 6"));
    // Bottom centre, baseline 24 points up.
    const TextItem label = *itemWith(*pdf, 1, QStringLiteral("6 of 6"));
    QCOMPARE(label.transform[5], 24.0);
    // The start of the label plus half its width must fall within half a point of the page's
    // middle, 297.64.
    QVERIFY(qAbs(label.transform[4] + label.width / 2 - 595.28 / 2) < 0.5);
}

// An empty `characters` list marks a row that should fail with a plain PdfError; a filled one
// expects UnsupportedCharactersError carrying exactly that list.
void TestExport::failsBeforeWriting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withBytes");
    QTest::addColumn<QVector<int>>("pages");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("characters");
    // The document has one page, so asking for page 7 leaves nothing to export.
    QTest::newRow("no page exists") << QString() << true << QVector<int>{7} << "No pages selected."
                                    << QStringList();
    QTest::newRow("worksheet not open")
        << QString() << false << QVector<int>{1}
        << "The original file is not open, so its pages cannot be exported." << QStringList();
    const QString refused =
        QStringLiteral("Cannot export — these characters need a font Wispel Notes does not "
                       "bundle yet: ");
    // Characters are reported by code point, so the vowel sign and the virama are listed apart
    // from their consonants. Each is named once, in order of first appearance, although the word
    // comes twice, and the Latin "and" is not reported.
    QTest::newRow("Tamil") << QStringLiteral("நன்றி and நன்றி") << true << QVector<int>{1}
                           << refused + QStringLiteral("ந ன ் ற ி") << QStringList{"ந", "ன", "்", "ற", "ி"};
    // An emoji takes two UTF-16 units in a QString. The row checks that the pair is reported as
    // one character, and once though it is typed twice.
    QTest::newRow("emoji") << QStringLiteral("great 😀😀") << true << QVector<int>{1}
                           << refused + QStringLiteral("😀") << QStringList{"😀"};
    // The Chinese word in the same answer can be drawn, so only the two Korean syllables are
    // named.
    QTest::newRow("Korean") << QStringLiteral("감사 谢谢") << true << QVector<int>{1}
                            << refused + QStringLiteral("감 사") << QStringList{"감", "사"};
    // A pasted control character is named by its code: on its own it would not show.
    QTest::newRow("control character") << QStringLiteral("one\u0001two\ttabbed") << true << QVector<int>{1}
                                       << refused + QStringLiteral("U+0001") << QStringList{"\u0001"};
    // The message stops after six characters, while the exception's own list still holds all
    // seven, eta included.
    QTest::newRow("first six only") << QStringLiteral("αβγδεζη") << true << QVector<int>{1}
                                    << refused + QStringLiteral("α β γ δ ε ζ")
                                    << QStringList{"α", "β", "γ", "δ", "ε", "ζ", "η"};
}

void TestExport::failsBeforeWriting() {
    QFETCH(QString, text);
    QFETCH(bool, withBytes);
    QFETCH(QVector<int>, pages);
    QFETCH(QString, message);
    QFETCH(QStringList, characters);
    Page page = makePdfPage(1, 595.28, 841.89, 0);
    // The first answer can be drawn, so the rows with unsupported characters show that one bad
    // answer among good ones is enough to stop the export.
    page.objects << answer(72, 700, 200, QStringLiteral("fine")) << answer(72, 600, 200, text);
    ExportOptions options = plain();
    options.pageNumbers = pages;
    // An empty optional stands for a worksheet that is not open; the page still refers to its
    // first page.
    const std::optional<QByteArray> bytes = withBytes ? std::optional(worksheet(1)) : std::nullopt;
    try {
        exportDocument(docOf({page}), bytes, options);
        // QFAIL records the failure and returns, so a row that throws nothing cannot pass.
        QFAIL("the export went ahead");
    } catch (const UnsupportedCharactersError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
        QCOMPARE(e.characters, characters);
    } catch (const PdfError& e) {
        // A row that names characters must not end here: the right message in the wrong type of
        // exception would lose the list.
        QVERIFY(characters.isEmpty());
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

// The euro sign and the dash have codes in WinAnsi but not in Latin-1, so reading them back
// unchanged shows that the text was encoded, and is decoded, as WinAnsi.
void TestExport::standardFaceWritesWinAnsi() {
    Page page = makeTemplatePage(1, 595.28, 841.89);
    page.objects << answer(72, 700, 300, QStringLiteral("5 € café — done"));
    const ExportResult result = exportDocument(docOf({page}), std::nullopt, plain());
    QCOMPARE(result.answers, 1);
    QVERIFY(!result.bytes.contains("FontFile")); // nothing embedded
    QVERIFY(result.bytes.contains("/BaseFont/Helvetica"));
    const auto pdf = PdfDocument::open(result.bytes);
    QCOMPARE(pageText(*pdf, 0), QStringLiteral("5 € café — done"));
}

void TestExport::cjkAnswerInSubsetFace() {
    Page page = makeTemplatePage(1, 595.28, 841.89);
    page.objects << answer(72, 700, 60, QStringLiteral("你好世界这是 English"));
    const ExportResult result = exportDocument(docOf({page}), std::nullopt, plain());
    // A subset font's name begins with six capital letters and a plus sign. The letters may vary,
    // so they are matched by pattern.
    QVERIFY(QRegularExpression(QStringLiteral("/BaseFont/[A-Z]{6}\\+NotoSansSC"))
                .match(QString::fromLatin1(result.bytes))
                .hasMatch());
    QVERIFY(!result.bytes.contains("/BaseFont/Helvetica")); // English drawn in the same face
    QVERIFY(result.bytes.size() < 200 * 1024);              // cut down from 10 MB
    const auto pdf = PdfDocument::open(result.bytes);
    const QVector<TextItem> items = pdf->textItems(0);
    // Five ideographs of 11 points fill 55 of the 60; the line breaks between characters, not at the space.
    QCOMPARE(items.size(), 2);
    // A sixth ideograph would need 6 × 11 = 66 points, more than the 60 of the box, so it opens
    // the second line.
    QCOMPARE(items[0].str, QStringLiteral("你好世界这"));
    QCOMPARE(items[1].str, QStringLiteral("是 English"));
    QCOMPARE(items[0].transform[5], 700 - 11.0);
    // Lines are 1.25 times the type size apart: 11 × 1.25 = 13.75, which puts the second baseline
    // at 675.25.
    QCOMPARE(items[1].transform[5], 700 - 11 - 13.75);
}

void TestExport::lineLayout() {
    Page page = makeTemplatePage(1, 595.28, 841.89);
    TextOptions styled;
    styled.size = 10;
    styled.underline = true;
    styled.strike = true;
    // The long word is wider than the 80-point box. It is neither split nor dropped but takes a
    // line to itself, which pushes "end" to the next.
    page.objects << answer(100, 700, 80, QStringLiteral("First\n\nAntidisestablishmentarianism end"), styled)
                 << answer(100, 400, 80, QStringLiteral("   "));
    const ExportResult result = exportDocument(docOf({page}), std::nullopt, plain());
    QCOMPARE(result.answers, 1); // the blank answer draws nothing and is not counted
    const auto pdf = PdfDocument::open(result.bytes);
    const QVector<TextItem> items = pdf->textItems(0);
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].str, QStringLiteral("First"));
    QCOMPARE(items[1].str, QStringLiteral("Antidisestablishmentarianism"));
    QCOMPARE(items[2].str, QStringLiteral("end"));
    // Baselines at y − size − 12.5 i: the empty line keeps its place.
    QCOMPARE(items[0].transform[5], 690.0);
    QCOMPARE(items[1].transform[5], 665.0);
    QCOMPARE(items[2].transform[5], 652.5);
    QCOMPARE(items[0].transform[4], 102.0);
    // Each drawn line gets its underline and strike-through, as long as the line.
    const ReplayedPaths paths = replayPaths(pdf->operators(0));
    // Three drawn lines with two strokes each. A stroke for the empty line, or for the blank
    // answer, would raise the count.
    QCOMPARE(paths.lines.size(), 6);
    QVERIFY(paths.lines.contains(QLineF(102, 690 - 1.3, 102 + items[0].width, 690 - 1.3)) ||
            qAbs(paths.lines[0].length() - items[0].width) < 0.05);
    // The underline comes first in the page's operators, 1.3 below the baseline at size 10; the
    // strike-through follows, 3 above it.
    QVERIFY(qAbs(paths.lines[0].y1() - (690 - 1.3)) < 0.001);
    QVERIFY(qAbs(paths.lines[1].y1() - (690 + 3.0)) < 0.001);
}

// The rows cover families that lack some styles. Where a style is missing the nearest face is used
// without an error: the handwriting face has one style for all four, and the storybook one keeps
// bold but not italic.
void TestExport::faces_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QByteArray>("face");
    QTest::newRow("Handwriting bold italic")
        << "patrickhand" << true << true << QByteArray("PatrickHand-Regular");
    QTest::newRow("Storybook bold") << "lora" << true << false << QByteArray("Lora-Bold");
    QTest::newRow("Storybook italic is upright") << "lora" << false << true << QByteArray("Lora-Regular");
    QTest::newRow("Serif bold italic") << "serif" << true << true << QByteArray("Times-BoldItalic");
    QTest::newRow("Mono italic") << "mono" << false << true << QByteArray("Courier-Oblique");
    // The unknown name changes the family only; bold still applies.
    QTest::newRow("unknown family is sans") << "gothic" << true << false << QByteArray("Helvetica-Bold");
}

void TestExport::faces() {
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QByteArray, face);
    TextOptions options;
    options.fontFamily = family;
    options.bold = bold;
    options.italic = italic;
    Page page = makeTemplatePage(1, 595.28, 841.89);
    page.objects << answer(72, 700, 300, QStringLiteral("Hello"), options);
    const ExportResult result = exportDocument(docOf({page}), std::nullopt, plain());
    // The face follows "/BaseFont/" directly, so an embedded Latin face must appear under its
    // plain name, without the subset letters that the Chinese face carries.
    QVERIFY(result.bytes.contains("/BaseFont/" + face));
    QCOMPARE(result.bytes.count("/BaseFont/"), face.contains('-') && !face.startsWith("Times") &&
                                                       !face.startsWith("Courier") &&
                                                       !face.startsWith("Helvetica")
                                                   ? 2   // the Type 0 font and its descendant
                                                   : 1); // one standard face, nothing else
    // An embedded face brings one TrueType file; a standard one brings none, since the reader
    // supplies it.
    QCOMPARE(result.bytes.count("/FontFile2"), result.bytes.count("/BaseFont/") == 2 ? 1 : 0);
}

void TestExport::woff2CustomFontFallsBack_data() {
    QTest::addColumn<bool>("hasBold");
    QTest::newRow("regular only") << false;
    // The bold file is never fetched for a family that draws as sans, so it need not be on the device.
    QTest::newRow("bold not cached") << true;
}

void TestExport::woff2CustomFontFallsBack() {
    QFETCH(bool, hasBold);
    QTemporaryDir dir;
    QFile woff(customFontFile(dir.path(), QStringLiteral("abc"), false));
    QVERIFY(woff.open(QIODevice::WriteOnly));
    // "wOF2" is the signature that opens a WOFF2 file. The zeros after it are no usable font, so
    // the fallback has to be decided without reading the glyphs.
    woff.write(QByteArray("wOF2") + QByteArray(64, '\0'));
    // Closing flushes the file. Without it the bytes could still be in QFile's buffer when the
    // export opens the same path.
    woff.close();
    CustomFont font;
    font.id = QStringLiteral("abc");
    font.label = QStringLiteral("Web Font");
    if (hasBold) font.boldUrl = QStringLiteral("https://fonts.example/web-font-bold.woff2");
    ExportOptions options = plain();
    options.customFonts = {font};
    options.customFontDir = dir.path();
    TextOptions text;
    // A custom family is written as "custom:" and the font's id, and the fallback warning repeats
    // it in that form.
    text.fontFamily = QStringLiteral("custom:abc");
    Page page = makeTemplatePage(1, 595.28, 841.89);
    page.objects << answer(72, 700, 300, QStringLiteral("Hello"), text);
    const ExportResult result = exportDocument(docOf({page}), std::nullopt, options);
    QCOMPARE(result.fontFallbackWarnings, QStringList{"custom:abc"});
    QVERIFY(result.bytes.contains("/BaseFont/Helvetica"));
    QVERIFY(!result.bytes.contains("FontFile"));

    // A custom font whose file is not on the device fails the export.
    QVERIFY(QFile::remove(woff.fileName()));
    // The document and options are the ones that exported a moment ago, so the missing file alone
    // accounts for the exception.
    QVERIFY_THROWS_EXCEPTION(PdfError, exportDocument(docOf({page}), std::nullopt, options));
}

// A page records its size as seen after turning, here 841.89 by 595.28, and its answers are placed
// in that turned view. Only the source page's content is rotated: print at (72, 700) moves to
// (700, 595.28 - 72 = 523.28), while the answer stays upright.
void TestExport::turnedPage() {
    // The worksheet page is portrait with a line printed near its top-left; turned a quarter clockwise it
    // becomes landscape with that line running down near the right edge.
    Page page = makePdfPage(1, 841.89, 595.28, 0);
    page.rotation = 90;
    page.objects << answer(72, 500, 300, QStringLiteral("Upright"));
    const ExportResult result = exportDocument(docOf({page}), worksheet(1), plain());
    const auto pdf = PdfDocument::open(result.bytes);
    QCOMPARE(pdf->pageSize(0), QSizeF(841.89, 595.28));
    const TextItem printed = *itemWith(*pdf, 0, QStringLiteral("Printed"));
    // The first two numbers of the transform give the direction the text runs in: nothing across
    // and a negative rise means straight down.
    QVERIFY(qAbs(printed.transform[0]) < 0.01 && printed.transform[1] < 0); // runs downwards
    QCOMPARE(printed.transform[4], 700.0);                                  // source y becomes x
    QCOMPARE(printed.transform[5], 595.28 - 72.0); // source x measured down from the top
    const TextItem upright = *itemWith(*pdf, 0, QStringLiteral("Upright"));
    QVERIFY(upright.transform[0] > 0 && qAbs(upright.transform[1]) < 0.01);
    QCOMPARE(upright.transform[4], 74.0);
    QCOMPARE(upright.transform[5], 500 - 11.0);
}

void TestExport::missingSourcePageIsBlankOfRecordedSize() {
    // The last argument is the index of the source page, counted from 0. The worksheet has one
    // page, so index 5 points past its end.
    Page gone = makePdfPage(2, 300, 400, 5);
    gone.objects << answer(20, 380, 200, QStringLiteral("Still here"));
    const ExportResult result =
        exportDocument(docOf({makePdfPage(1, 595.28, 841.89, 0), gone}), worksheet(1), plain());
    const auto pdf = PdfDocument::open(result.bytes);
    QCOMPARE(pdf->pageCount(), 2);
    QCOMPARE(pdf->pageSize(1), QSizeF(300, 400));
    // The whole text is compared, so no other worksheet page may be drawn in place of the missing
    // one.
    QCOMPARE(pageText(*pdf, 1), QStringLiteral("Still here"));
}

// Sizes may be negative when a shape is dragged leftwards. The rectangle from x 100 with width -60
// must come out as 40 to 100 with a positive width, but the arrow must keep its direction, since
// its tip is the end at 300 - 100 = 200.
void TestExport::negativeShapesAndArrow() {
    Page page = makeTemplatePage(1, 595.28, 841.89);
    page.objects << makeShapeObject(QStringLiteral("rect"), 100, 500, -60, 60)
                 << makeShapeObject(QStringLiteral("arrow"), 300, 200, -100, 0);
    const ExportResult result = exportDocument(docOf({page}), std::nullopt, plain());
    const auto pdf = PdfDocument::open(result.bytes);
    const ReplayedPaths paths = replayPaths(pdf->operators(0));
    QCOMPARE(paths.rects, QVector<QRectF>{QRectF(40, 500, 60, 60)});
    // One shaft, drawn first, and three lines for the head.
    QCOMPARE(paths.lines.size(), 4);
    QCOMPARE(paths.lines[0], QLineF(300, 200, 200, 200));
    // Head length max(5, 2 × 3.4) = 6.8: the three head lines start to the right of the tip.
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(paths.lines[i].p2(), QPointF(200, 200));
        QVERIFY(paths.lines[i].x1() > 200);
        QVERIFY(qAbs(paths.lines[i].length() - 6.8) < 0.01);
    }
    // The last head line lies along the shaft, so it begins 6.8 to the right of the tip at the
    // same height.
    QVERIFY(qAbs(paths.lines[3].x1() - 206.8) < 0.001 && qAbs(paths.lines[3].y1() - 200) < 0.001);
}

void TestExport::numberingClampedAtTopRight() {
    ExportOptions options = plain();
    options.numberPages = true;
    options.numbering.position = QStringLiteral("top-right");
    options.numbering.size = 30;
    options.numbering.format = QStringLiteral("page-n");
    const ExportResult result = exportDocument(docOf({makeTemplatePage(1, 500, 700)}), std::nullopt, options);
    const auto pdf = PdfDocument::open(result.bytes);
    const TextItem label = *itemWith(*pdf, 0, QStringLiteral("Page 1"));
    // The requested size of 30 is cut to the maximum of 16, and the baseline below is worked out
    // from the cut size: 700 - 24 - 16 = 660.
    QCOMPARE(label.height, 16.0);
    // The label is aligned by its right end, which sits on the 24-point margin whatever the width
    // of the text.
    QVERIFY(qAbs(label.transform[4] + label.width - (500 - 24)) < 0.01);
    QCOMPARE(label.transform[5], 700 - 24 - 16.0);
}

void TestExport::numberingNotANumberTakesDefault_data() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("label");
    // A bad size must leave the start alone: two pages from 3 end at 3 + 2 - 1 = 4. The later rows
    // check the reverse, where a bad start becomes 1 and the size stays 12.
    QTest::newRow("size not a number") << nan << 3.0 << "3 of 4";
    QTest::newRow("size infinite") << inf << 3.0 << "3 of 4";
    QTest::newRow("start not a number") << 12.0 << nan << "1 of 2";
    QTest::newRow("start infinite") << 12.0 << -inf << "1 of 2";
}

void TestExport::numberingNotANumberTakesDefault() {
    QFETCH(double, size);
    QFETCH(double, start);
    QFETCH(QString, label);
    ExportOptions options = plain();
    options.numberPages = true;
    options.numbering.format = QStringLiteral("n-of-m");
    options.numbering.size = size;
    options.numbering.start = start;
    const Document doc = docOf({makeTemplatePage(1, 500, 700), makeTemplatePage(2, 500, 700)});
    const auto pdf = PdfDocument::open(exportDocument(doc, std::nullopt, options).bytes);
    QCOMPARE(pageText(*pdf, 0), label);
    // An infinite size takes the default of 9 and not the upper limit of 16, so it has to be
    // caught before the size is clamped.
    QCOMPARE(pdf->textItems(0).first().height, std::isfinite(size) ? size : 9.0);
}

void TestExport::creditMark() {
    const Document doc = docOf({makeTemplatePage(1, 595.28, 841.89)});
    const ExportResult off = exportDocument(doc, std::nullopt, plain());
    QCOMPARE(pageText(*PdfDocument::open(off.bytes), 0), QString());
    // Default options, unlike plain(), leave the credit mark on.
    const ExportResult on = exportDocument(doc, std::nullopt, ExportOptions{});
    const auto pdf = PdfDocument::open(on.bytes);
    const QVector<TextItem> items = pdf->textItems(0);
    // The tile's initial sits 2.86 in from the mark's left edge; the spaced second line starts 15 in, 0.6
    // below the base line, and its last letter ends inside the 24-point margin.
    const TextItem initial = items.first();
    QCOMPARE(initial.str, QStringLiteral("W"));
    QCOMPARE(initial.height, 6.82);
    QCOMPARE(initial.transform[5], 24 + 1.4);
    // The mark's left edge is not in the file as such, so it is worked back from the initial and
    // used for the checks that follow.
    const double left = initial.transform[4] - 2.86;
    QVERIFY(pageText(*pdf, 0).contains(QStringLiteral("Wispel Notes")));
    // The second line is found by its type size, 4.4, which no other item on this page may share
    // ahead of it.
    const auto secondLine =
        std::find_if(items.begin(), items.end(), [](const TextItem& i) { return i.height == 4.4; });
    // Must come before the iterator is used: QVERIFY returns from the test when nothing was found.
    QVERIFY(secondLine != items.end());
    QVERIFY(qAbs(secondLine->transform[4] - (left + 15)) < 0.01);
    QVERIFY(qAbs(secondLine->transform[5] - 23.4) < 0.01);
    QVERIFY(items.last().transform[4] + items.last().width <= 595.28 - 24 + 0.01);
    // Its width is that of the spaced second line, the wider of the two.
    QVERIFY(qAbs(left - (595.28 - 24 - 11 - 4 -
                         (standardWidth("Helvetica", 4.4, "WISPEL EDUCATION") + 3.96))) < 0.01);
}

void TestExport::photographedPagesEmbedTheirJpegOnce() {
    QImage photo(40, 60, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(photo.save(&buffer, "JPEG"));
    Page first = makeScanPage(1, 400, 600, QStringLiteral("photo"));
    Page turned = makeScanPage(2, 600, 400, QStringLiteral("photo"));
    // As with worksheet pages, the size is the one seen after the turn, so the portrait photo is
    // recorded here as 600 by 400.
    turned.rotation = 90;
    Page missing = makeScanPage(3, 400, 600, QStringLiteral("gone"));
    ExportOptions options = plain();
    options.assets.insert(QStringLiteral("photo"), {jpeg, QStringLiteral("image/jpeg")});
    const ExportResult result = exportDocument(docOf({first, turned, missing}), std::nullopt, options);
    QCOMPARE(result.pages, 3);
    // Two pages show the photo, so a count of 1 means that they share one image and that the JPEG
    // was not encoded again.
    QCOMPARE(result.bytes.count(jpeg), 1); // the stored photo, byte for byte, once
    const auto pdf = PdfDocument::open(result.bytes);
    QCOMPARE(pdf->pageSize(1), QSizeF(600, 400));
    const QImage page2 = pdf->render(1, 0.25);
    QCOMPARE(page2.pixelColor(page2.width() / 2, page2.height() / 2).red() > 150, true);
    const QImage page3 = pdf->render(2, 0.25);
    // The asset "gone" was never supplied. Its page is kept, blank and white, so the pages after
    // such a gap would not shift.
    QCOMPARE(page3.pixelColor(page3.width() / 2, page3.height() / 2), QColor(Qt::white));
}

void TestExport::pictureObjectsAndVoiceNotes() {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "PNG"));
    Page page = makeTemplatePage(1, 400, 400);
    PageObject transcribed = makeAudioObject(50, 100, QStringLiteral("rec"));
    transcribed.transcript = QStringLiteral("Remember the units");
    // Of the two pictures only the one with stored bytes is drawn and counted. Of the two
    // recordings, the one with a transcript becomes text and the other is counted as skipped;
    // neither gap stops the export.
    page.objects << makeImageObject(100, 300, 200, 100, QStringLiteral("png"))
                 << makeImageObject(100, 150, 50, 50, QStringLiteral("not stored")) << transcribed
                 << makeAudioObject(50, 50, QStringLiteral("rec2"));
    ExportOptions options = plain();
    // The type is in capitals on purpose: it must be recognised whatever its case.
    options.assets.insert(QStringLiteral("png"), {png, QStringLiteral("IMAGE/PNG")});
    const ExportResult result = exportDocument(docOf({page}), std::nullopt, options);
    QCOMPARE(result.images, 1);
    QCOMPARE(result.audioTranscribed, 1);
    QCOMPARE(result.audioSkipped, 1);
    const auto pdf = PdfDocument::open(result.bytes);
    const TextItem note = *itemWith(*pdf, 0, QStringLiteral("Voice note: Remember the units"));
    QCOMPARE(note.transform[4], 52.0);
    // Transcripts are set at 9 points, so the baseline is 9 below the object's top.
    QCOMPARE(note.transform[5], 100 - 9.0);
    QVERIFY(result.bytes.contains("/BaseFont/Helvetica-Oblique"));
    // The picture covers (100, 200) to (300, 300).
    const QImage shown = pdf->render(0, 1);
    // Image rows count down from the top while page heights count up, hence 400 minus the height.
    // At scale 1 a pixel is a point, so the sample falls in the middle of the picture.
    QCOMPARE(shown.pixelColor(200, 400 - 250), QColor(0, 0, 255));
    // Ten points below the picture's lower edge. Blue here would mean that y had been taken for
    // the bottom of the picture or its height stretched.
    QCOMPARE(shown.pixelColor(200, 400 - 190), QColor(Qt::white));
}

// Runs on a QCoreApplication, without a display. QImage works there, but widgets and QPixmap do
// not, so tests added here must do without them.
QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
