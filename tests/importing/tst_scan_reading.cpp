// What reading a scanned page does to its document: the text and blanks kept on the page, a title from the
// page's heading or else its topics, the subject filed only on a sure guess and never over a person's choice,
// and nothing read said so.
#include "importing/scan_heading.h"
#include "importing/scan_reading.h"
#include "model/catalogues.h"
#include "model/page_ops.h"

#include <QtTest>

using namespace wn;

static Document scan() {
    return makeScanDocument(SCAN_TITLE, "asset", 611.04, 864);
}

// A line as recognition reports it, at `top` in the photo, with its type's height.
static RecognitionBox line(const QString& text, double top, double typeHeight, double confidence = 95) {
    return {100, top, 100 + 24.0 * text.size(), top + typeHeight * 1.3, text, confidence, typeHeight};
}

static RecognisedPage readPage(const QString& text, const QVector<RecognitionBox>& lines = {}) {
    RecognisedPage page;
    page.text = text;
    page.lines = lines;
    page.width = 1273;
    page.height = 1800;
    return page;
}

// Plainly Biology, with a capitalised phrase that repeats.
static const QString BIOLOGY = QStringLiteral(
    "Cell Structure worksheet. Label the nucleus, cytoplasm and mitochondria of the cell. Explain photosynthesis "
    "and chlorophyll. Cell Structure review: each organism in an ecosystem, predator and prey, habitat, species "
    "and evolution.");

// A worksheet whose heading says what it is about and whose questions barely do.
static const QString HEADING = QStringLiteral("Form 2 Science: Energy and Forces");
static const QStringList QUESTIONS = {"Name:", "1. What happens when a ball rolls down a slope?",
                                      "2. Describe what you see when you push a trolley.",
                                      "3. Give one example from your home."};

static RecognisedPage headedPage() {
    QVector<RecognitionBox> lines = {line(HEADING, 160, 30)};
    for (int i = 0; i < QUESTIONS.size(); ++i) lines.append(line(QUESTIONS[i], 300 + 80 * i, 22));
    return readPage(HEADING + "\n" + QUESTIONS.join("\n"), lines);
}

class TestScanReading : public QObject {
    Q_OBJECT
  private slots:
    void nothingReadIsSaidSo() {
        Document doc = scan();
        const ScanReading reading = readScannedPage(doc, 0, readPage("  \n "), {});
        QCOMPARE(reading.message, NO_TEXT_READ);
        QCOMPARE(reading.kind, QString("warn"));
        QCOMPARE(doc.title, SCAN_TITLE);
        QCOMPARE(doc.category, UNSORTED);
    }

    void aSureGuessFilesTheDocument() {
        Document doc = scan();
        const ScanReading reading = readScannedPage(doc, 0, readPage(BIOLOGY), {});
        QCOMPARE(doc.pages[0].ocrText, BIOLOGY);
        QCOMPARE(doc.title, QString("Cell Structure"));
        QCOMPARE(doc.category, QString("Biology"));
        QCOMPARE(doc.detected.confidence, QString("high"));
        QCOMPARE(doc.detected.language.value_or(QString()), QString("English"));
        QCOMPARE(reading.kind, QString("ok"));
        QCOMPARE(reading.filedUnder, QString("Biology"));
        QVERIFY2(reading.message.endsWith("Filed under Biology."), qPrintable(reading.message));
    }

    // The heading titles the document and counts for its subject, as a PDF's title line does.
    void theHeadingTitlesAndFiles() {
        Document doc = scan();
        const ScanReading reading = readScannedPage(doc, 0, headedPage(), {});
        QCOMPARE(doc.title, HEADING);
        QCOMPARE(doc.detected.titleGuess, HEADING);
        QCOMPARE(doc.category, QString("Physics"));
        QCOMPARE(reading.filedUnder, QString("Physics"));
    }

    void aPersonsChoiceStands() {
        Document doc = scan();
        doc.title = "Latihan 3";
        doc.category = "History";
        doc.categoryLocked = true;
        const ScanReading reading = readScannedPage(doc, 0, headedPage(), {});
        QCOMPARE(doc.category, QString("History"));
        QCOMPARE(doc.title, QString("Latihan 3")); // only "Scan" is replaced
        QCOMPARE(reading.message, QString("Read the page. It stays in History."));
        QVERIFY(!doc.pages[0].ocrText.isEmpty());
    }

    // Which line is the heading: the largest type read with confidence, when it stands out from the rest.
    void theHeadingIsTheLargestTypeThatStandsOut_data() {
        QTest::addColumn<QVector<RecognitionBox>>("lines");
        QTest::addColumn<QString>("heading");
        const RecognitionBox body1 = line("Read each question carefully.", 300, 22);
        const RecognitionBox body2 = line("1. Name two kinds of energy.", 380, 22);
        QTest::newRow("larger type") << QVector<RecognitionBox>{body1, line("Energy and Forces", 160, 30), body2}
                                     << "Energy and Forces";
        QTest::newRow("barely larger") << QVector<RecognitionBox>{line("Energy and Forces", 160, 24), body1, body2}
                                       << "";
        // A table's borders read as tall letters, with little confidence.
        QTest::newRow("misread") << QVector<RecognitionBox>{line("fe foo hf]", 160, 60, 20), body1,
                                                            line("Energy and Forces", 100, 30), body2}
                                 << "Energy and Forces";
        QTest::newRow("one line") << QVector<RecognitionBox>{line("Energy and Forces", 160, 30)} << "";
    }
    void theHeadingIsTheLargestTypeThatStandsOut() {
        QFETCH(QVector<RecognitionBox>, lines);
        QFETCH(QString, heading);
        QCOMPARE(scanHeading(lines), heading);
    }

    // The blanks among the boxes land on the page in points, y up, in the photo's upright frame however the
    // page is turned: a printed rule is offered, the space after a prompt only suggested.
    void blanksBecomeThePagesAreas_data() {
        QTest::addColumn<int>("rotation");
        QTest::newRow("upright") << 0;
        QTest::newRow("turned") << 90;
    }
    void blanksBecomeThePagesAreas() {
        QFETCH(int, rotation);
        Document doc = scan();
        if (rotation) rotatePage(doc, 1);
        RecognisedPage read = readPage("Name:\n1. What is energy?");
        read.words = {{100, 100, 200, 124, "Name:", 95}, {100, 200, 130, 224, "1.", 95},
                      {140, 200, 220, 224, "What", 95},  {230, 200, 260, 224, "is", 95},
                      {270, 200, 500, 224, "energy?", 95}};
        read.lines = {{100, 100, 200, 124, "Name:", 95},
                      {100, 200, 500, 224, "1. What is energy?", 95},
                      {100, 300, 1100, 306, "____", 40}};
        readScannedPage(doc, 0, read, {});
        const double s = 611.04 / 1273; // points per pixel, the same both ways
        QCOMPARE(doc.pages[0].ocrAreas.size(), 2);
        const AnswerArea rule = doc.pages[0].ocrAreas[0];
        QCOMPARE(rule.tier, QString("auto"));
        QCOMPARE(QRectF(rule.x, rule.y, rule.w, rule.h), QRectF(100 * s, 864 - 300 * s, 1000 * s, 24 * s));
        const AnswerArea trail = doc.pages[0].ocrAreas[1];
        QCOMPARE(trail.tier, QString("suggested"));
        QCOMPARE(QRectF(trail.x, trail.y, trail.w, trail.h), QRectF(210 * s, 864 - 124 * s, 290 * s, 24 * s));
    }
};

QTEST_GUILESS_MAIN(TestScanReading)
#include "tst_scan_reading.moc"
