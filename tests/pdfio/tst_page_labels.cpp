// The page-label table: read when it is sound, and read as none when it is missing or broken.
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"

#include <QtTest>

using namespace wn;

using Labels = std::optional<QStringList>;

// Puts a /PageLabels entry into a generated document's catalog and compares what pageLabels()
// returns with the expected list. Sound tables give one label per page. A missing or broken table
// gives an empty optional, which is not the same as a list of empty labels. Rows supply the
// catalog, any extra objects, numbered from 4, and the page count.
class TestPageLabels : public QObject {
    Q_OBJECT
  private slots:
    void labels_data();
    void labels();
};

void TestPageLabels::labels_data() {
    QTest::addColumn<QByteArray>("catalog");
    QTest::addColumn<QVector<QByteArray>>("objects");
    QTest::addColumn<int>("pages");
    QTest::addColumn<Labels>("expected");
    const QVector<QByteArray> none;

    QTest::newRow("no table") << QByteArray() << none << 3 << Labels();
    // Keys are page indices from 0, and a range runs until the next key: pages 0 and 1 are i and
    // ii, then page 2 starts afresh at 3.
    QTest::newRow("i, ii, 3") << QByteArray("/PageLabels << /Nums [0 << /S /r >> 2 << /S /D /St 3 >> ] >>")
                              << none << 3 << Labels({"i", "ii", "3"});
    // Without /St numbering starts at 1. Letters go on past Z by doubling, so 26 is Z and 27 is
    // AA.
    QTest::newRow("prefix and letters")
        << QByteArray("/PageLabels << /Nums [0 << /P (A-) /S /D >> 2 << /S /A /St 26 >> ] >>") << none << 4
        << Labels({"A-1", "A-2", "Z", "AA"});
    // A range without /S has no number, only its prefix.
    QTest::newRow("prefix only") << QByteArray("/PageLabels << /Nums [0 << /P (Cover) >> 1 << /S /a >> ] >>")
                                 << none << 3 << Labels({"Cover", "a", "b"});
    // FEFF marks the string as big-endian UTF-16: 0042, 00E1, 0062 and 0020 are B, á, b and a
    // space.
    QTest::newRow("unicode prefix")
        << QByteArray("/PageLabels << /Nums [0 << /P <FEFF004200E100620020> /S /D >> ] >>") << none << 2
        << Labels({"Báb 1", "Báb 2"});
    // 1994 is M, CM, XC and IV.
    QTest::newRow("large roman") << QByteArray("/PageLabels << /Nums [0 << /S /R /St 1994 >> ] >>") << none
                                 << 2 << Labels({"MCMXCIV", "MCMXCV"});
    // Pages ahead of the first key get an empty label, and the table still counts as sound.
    QTest::newRow("pages before the first range")
        << QByteArray("/PageLabels << /Nums [1 << /S /D >> ] >>") << none << 3 << Labels({"", "1", "2"});
    // The range from the first leaf runs on past that leaf's limits: page 1 has no key of its own
    // and becomes II.
    QTest::newRow("tree with kids") << QByteArray("/PageLabels 4 0 R")
                                    << QVector<QByteArray>{"<< /Kids [5 0 R 6 0 R] >>",
                                                           "<< /Limits [0 0] /Nums [0 << /S /R >>] >>",
                                                           "<< /Limits [2 2] /Nums [2 << /P (x) >>] >>"}
                                    << 3 << Labels({"I", "II", "x"});

    QTest::newRow("broken: nums not an array")
        << QByteArray("/PageLabels << /Nums 5 >>") << none << 2 << Labels();
    // The key 1 has no value, and the sound first range does not save the table.
    QTest::newRow("broken: odd nums")
        << QByteArray("/PageLabels << /Nums [0 << /S /D >> 1] >>") << none << 2 << Labels();
    QTest::newRow("broken: key not a number")
        << QByteArray("/PageLabels << /Nums [(a) << /S /D >>] >>") << none << 2 << Labels();
    QTest::newRow("broken: unknown style")
        << QByteArray("/PageLabels << /Nums [0 << /S /X >>] >>") << none << 2 << Labels();
    QTest::newRow("broken: start zero")
        << QByteArray("/PageLabels << /Nums [0 << /S /D /St 0 >>] >>") << none << 2 << Labels();
    QTest::newRow("broken: prefix not text")
        << QByteArray("/PageLabels << /Nums [0 << /P 7 >>] >>") << none << 2 << Labels();
    QTest::newRow("broken: table not a dictionary") << QByteArray("/PageLabels 42") << none << 2 << Labels();
    // The node lists itself as its kid, so the reader has to notice the loop to return at all.
    QTest::newRow("broken: tree loops")
        << QByteArray("/PageLabels 4 0 R") << QVector<QByteArray>{"<< /Kids [4 0 R] >>"} << 2 << Labels();
    QTest::newRow("broken: reference to nothing")
        << QByteArray("/PageLabels << /Kids [99 0 R] >>") << none << 2 << Labels();
}

void TestPageLabels::labels() {
    QFETCH(QByteArray, catalog);
    QFETCH(QVector<QByteArray>, objects);
    QFETCH(int, pages);
    QFETCH(Labels, expected);
    // The pages are all alike, since only their number affects the labels.
    const auto doc =
        PdfDocument::open(fixturePdf(QVector<FixturePage>(pages, textPage("p")), catalog, objects));
    QCOMPARE(doc->pageLabels(), expected);
}

QTEST_GUILESS_MAIN(TestPageLabels)
#include "tst_page_labels.moc"
