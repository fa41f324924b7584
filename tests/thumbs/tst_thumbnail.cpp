// Library previews: 320 pixels wide, on white, and never an error.
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"
#include "thumbs/document_icon.h"
#include "thumbs/thumbnail.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QtTest>

using namespace wn;

// Qt Test runs a slot once per row of its `_data` partner, matched by name, so renaming one
// without the other leaves the slot without its table.
class TestThumbnail : public QObject {
    Q_OBJECT
  private slots:
    void pdfFirstPage_data();
    void pdfFirstPage();
    void templatePage_data();
    void templatePage();
    void rulingsTellApart();
    void scanPage();
    void scanThatCannotBeDecoded();
    void dataUrl();
    void documentIcon();
};

namespace {

// A missing thumbnail or unreadable bytes give a null image of size 0 x 0, so a later size
// comparison fails cleanly instead of an empty optional being dereferenced.
QImage decode(const std::optional<QByteArray>& jpeg) {
    QImage image;
    if (jpeg) image.loadFromData(*jpeg, "jpeg");
    return image;
}

// JPEG is lossy, so white may come back a few levels darker; 246 to 255 in all three channels
// passes.
bool nearWhite(const QColor& c) {
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}

// Leaving out width and height passes zeros, which stands for a page whose size is missing.
Page templatePageOf(const QString& paper, double width = 0, double height = 0) {
    return makeTemplatePage(1, width, height, paper);
}

} // namespace

void TestThumbnail::pdfFirstPage_data() {
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QSize>("size");
    QTest::newRow("portrait") << QByteArray() << QSize(320, 453);
    // Turning swaps the sides while the width stays 320, so the height becomes 320 * 320 / 453,
    // about 226.
    QTest::newRow("turned") << QByteArray("/Rotate 90") << QSize(320, 226);
}

void TestThumbnail::pdfFirstPage() {
    QFETCH(QByteArray, extra);
    QFETCH(QSize, size);
    // An empty page is transparent; it must come out white, not black.
    FixturePage first{""};
    // Only the first page gets the row's extra entry and only the second has text, so rendering
    // the wrong page would show.
    first.extra = extra;
    const auto doc = PdfDocument::open(fixturePdf({first, textPage("two")}));
    const QImage image = decode(renderThumbnail(*doc));
    QCOMPARE(image.size(), size);
    QVERIFY(nearWhite(image.pixelColor(size.width() / 2, size.height() / 2)));
}

void TestThumbnail::templatePage_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<QSize>("size");
    QTest::newRow("A4 when the size is missing") << templatePageOf("ruled") << QSize(320, 453);
    // 320 * 792 / 612 is 414.1, rounded to 414.
    QTest::newRow("letter") << templatePageOf("grid", 612, 792) << QSize(320, 414);
    // Built without makeTemplatePage, so no paper is named and the renderer has to fall back. The
    // height is 320 * 595.28 / 419.53, about 454.
    Page bare;
    bare.width = 419.53;
    bare.height = 595.28;
    QTest::newRow("no background: plain") << bare << QSize(320, 454);
}

void TestThumbnail::templatePage() {
    QFETCH(Page, page);
    QFETCH(QSize, size);
    const QImage image = decode(renderTemplateThumbnail(page));
    QCOMPARE(image.size(), size);
    QVERIFY(nearWhite(image.pixelColor(2, 2)));
}

void TestThumbnail::rulingsTellApart() {
    const QImage ruled = decode(renderTemplateThumbnail(templatePageOf("ruled")));
    const QImage grid = decode(renderTemplateThumbnail(templatePageOf("grid")));
    const QImage plain = decode(renderTemplateThumbnail(templatePageOf("plain")));
    // Down a column in the side gutter ruled paper is blank while grid paper is crossed by every rule;
    // down the middle both are ruled.
    const auto marks = [](const QImage& image, int x) {
        // Counts dark pixels, not lines: a rule two pixels thick adds two. That is why the checks
        // on ruled and grid paper are lower bounds.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += !nearWhite(image.pixelColor(x, y));
        return count;
    };
    QCOMPARE(marks(ruled, 10), 0);
    QVERIFY(marks(grid, 10) >= 59);
    QVERIFY(marks(ruled, 160) >= 33);
    const int plainMarks = marks(plain, 160);
    QCOMPARE(plainMarks, 0);
}

// The photo is 2:1 and the page 4:3, so the thumbnail is 320 * 300 / 400 = 240 high. A photo kept
// in proportion would be 160 high and leave the corner sampled below uncovered.
void TestThumbnail::scanPage() {
    QImage photo(100, 50, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "png");
    const QImage image = decode(renderScanThumbnail(png, makeScanPage(1, 400, 300, QStringLiteral("a1"))));
    QCOMPARE(image.size(), QSize(320, 240));
    const QColor corner = image.pixelColor(315, 235); // stretched over the whole surface
    QVERIFY(corner.red() > 200 && corner.green() < 60);
}

void TestThumbnail::scanThatCannotBeDecoded() {
    // Has to be set before the call. It also makes the warning compulsory: the test fails if this
    // exact text is not logged.
    QTest::ignoreMessage(QtWarningMsg,
                         "[Wispel Notes] scan thumbnail failed: the photo could not be decoded");
    QCOMPARE(renderScanThumbnail("not a picture", makeScanPage(1, 400, 300, QStringLiteral("a1"))),
             std::nullopt);
}

void TestThumbnail::dataUrl() {
    // Three bytes make exactly four base64 characters, so no padding appears.
    const QString url = thumbnailDataUrl(QByteArray("\xff\xd8\xff", 3));
    QCOMPARE(url, QStringLiteral("data:image/jpeg;base64,/9j/"));
}

void TestThumbnail::documentIcon() {
    QXmlStreamReader xml(documentIconSVG());
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("svg"));
    QCOMPARE(xml.attributes().value("viewBox"), QStringLiteral("0 0 48 60"));
    QCOMPARE(xml.attributes().value("class"), QStringLiteral("doc-icon"));
    QCOMPARE(xml.attributes().value("aria-hidden"), QStringLiteral("true"));
    int paths = 0;
    // The loop ends at a syntax error as well as at the end of the document, so the error check
    // has to follow it before the count means anything.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) paths += xml.name() == QLatin1String("path");
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(paths, 3);
}

// Starts a QCoreApplication, so the renderers have to work without a GUI application.
QTEST_GUILESS_MAIN(TestThumbnail)
#include "tst_thumbnail.moc"
