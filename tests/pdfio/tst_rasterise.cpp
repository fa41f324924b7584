// Pictures of every page, for exporting a finished document.
#include "pdf_fixture.h"
#include "pdfio/pdf_error.h"
#include "pdfio/rasterise.h"

#include <QImage>
#include <QtTest>

using namespace wn;

// Renders generated documents with rasterisePdf and decodes the returned image bytes to check
// format, size and colours. One test expects a complete set of pages on white, numbered from 1;
// the other expects a slow page to fail the whole call with an error naming it.
class TestRasterise : public QObject {
    Q_OBJECT
  private slots:
    void everyPageOnWhite_data();
    void everyPageOnWhite();
    void slowPageFails();
};

void TestRasterise::everyPageOnWhite_data() {
    QTest::addColumn<QString>("mime");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    // The sizes fit A4, 595.28 by 841.89 points, with part pixels rounded up: 595.28 × 150 / 72 is
    // 1240.2, so 1241.
    QTest::newRow("jpeg at 72 dpi") << "image/jpeg" << 72.0 << QByteArray("jpeg") << QSize(596, 842);
    QTest::newRow("png at 150 dpi") << "image/png" << 150.0 << QByteArray("png") << QSize(1241, 1754);
}

void TestRasterise::everyPageOnWhite() {
    QFETCH(QString, mime);
    QFETCH(double, dpi);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    // Page 2 draws nothing at all: transparent, which must not come out black.
    const QByteArray pdf =
        fixturePdf({textPage("one"), FixturePage{""}, FixturePage{"0 0 1 rg 0 0 100 100 re f"}});
    // A deep copy. Plain assignment would share the buffer, and a write into it would go unseen.
    const QByteArray before(pdf.constData(), pdf.size());
    const QVector<RenderedPage> pages = rasterisePdf(pdf, {mime, dpi});
    QCOMPARE(pdf, before);
    QCOMPARE(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pages[i].page, i + 1);
        QImage image;
        QVERIFY(image.loadFromData(pages[i].bytes, format.constData()));
        QCOMPARE(image.size(), size);
        // The threshold leaves room for JPEG loss. The blue square on page 3 ends well short of
        // the centre.
        const QColor centre = image.pixelColor(size.width() / 2, size.height() / 2);
        QVERIFY2(centre.lightness() > 245, qPrintable(centre.name()));
    }
    QImage third;
    third.loadFromData(pages[2].bytes);
    // PDF's origin is at the bottom left, so the square is in the image's last rows.
    QVERIFY(third.pixelColor(5, size.height() - 5).blue() > 200);
    QVERIFY(third.pixelColor(5, size.height() - 5).red() < 50);
}

void TestRasterise::slowPageFails() {
    // Only the middle page is slow, so the message must single out page 2, counted from 1.
    const QByteArray pdf = fixturePdf({FixturePage{""}, heavyPage(400000), textPage("three")});
    try {
        rasterisePdf(pdf, {QStringLiteral("image/png"), 72, 0.92, 40});
        QFAIL("rendered");
    } catch (const PdfError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("page 2 took too long to render"));
    }
}

QTEST_GUILESS_MAIN(TestRasterise)
#include "tst_rasterise.moc"
