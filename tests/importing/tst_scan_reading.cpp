// What a scanned page's recognised text does to its document: kept on the page, a title from the topics, the
// subject filed only on a sure guess and never over a person's choice, and nothing read said so.
#include "importing/scan_reading.h"
#include "model/catalogues.h"

#include <QtTest>

using namespace wn;

static Document scan() {
    return makeScanDocument(SCAN_TITLE, "asset", 611.04, 864);
}

// Plainly Biology, with a capitalised phrase that repeats.
static const QString BIOLOGY = QStringLiteral(
    "Cell Structure worksheet. Label the nucleus, cytoplasm and mitochondria of the cell. Explain photosynthesis "
    "and chlorophyll. Cell Structure review: each organism in an ecosystem, predator and prey, habitat, species "
    "and evolution.");

class TestScanReading : public QObject {
    Q_OBJECT
  private slots:
    void nothingReadIsSaidSo() {
        Document doc = scan();
        const ScanReading reading = readScannedText(doc, 0, "  \n ", {});
        QCOMPARE(reading.message, NO_TEXT_READ);
        QCOMPARE(reading.kind, QString("warn"));
        QCOMPARE(doc.title, SCAN_TITLE);
        QCOMPARE(doc.category, UNSORTED);
    }

    void aSureGuessFilesTheDocument() {
        Document doc = scan();
        const ScanReading reading = readScannedText(doc, 0, BIOLOGY, {});
        QCOMPARE(doc.pages[0].ocrText, BIOLOGY);
        QCOMPARE(doc.title, QString("Cell Structure"));
        QCOMPARE(doc.category, QString("Biology"));
        QCOMPARE(doc.detected.confidence, QString("high"));
        QCOMPARE(doc.detected.language.value_or(QString()), QString("English"));
        QCOMPARE(reading.kind, QString("ok"));
        QCOMPARE(reading.filedUnder, QString("Biology"));
        QVERIFY2(reading.message.endsWith("Filed under Biology."), qPrintable(reading.message));
    }

    void aPersonsChoiceStands() {
        Document doc = scan();
        doc.title = "Latihan 3";
        doc.category = "History";
        doc.categoryLocked = true;
        const ScanReading reading = readScannedText(doc, 0, BIOLOGY, {});
        QCOMPARE(doc.category, QString("History"));
        QCOMPARE(doc.title, QString("Latihan 3")); // only "Scan" is replaced
        QCOMPARE(reading.message, QString("Read the page. It stays in History."));
        QVERIFY(!doc.detected.topics.phrases.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScanReading)
#include "tst_scan_reading.moc"
