// What the import reads from a new PDF: the body text of its first pages and the title found on page 1.
#include "importing/import_reading.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"

#include <QtTest>

using namespace wn;

// Opens PDFs built in memory and checks two readers. importBodyText joins the text of the first
// two pages with a space and ignores later ones. readImportDetection takes the file name, the PDF
// and a map of learnt words by subject, and returns both what it found and the subject it guesses.
class TestImportReading : public QObject {
    Q_OBJECT
private slots:
    void bodyTextIsPagesOneAndTwo_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("body");
        QTest::newRow("one page") << 1 << "Page one";
        QTest::newRow("two pages") << 2 << "Page one Page two";
        QTest::newRow("three pages") << 3 << "Page one Page two";
    }
    void bodyTextIsPagesOneAndTwo() {
        QFETCH(int, pages);
        QFETCH(QString, body);
        const QByteArray words[] = {"Page one", "Page two", "Page three"};
        QVector<FixturePage> list;
        for (int i = 0; i < pages; ++i) list.append(textPage(words[i]));
        const auto pdf = PdfDocument::open(fixturePdf(list));
        QCOMPARE(importBodyText(*pdf), body);
    }

    void detectionUsesTheFileNameTitleAndLearntWords() {
        FixturePage page = textPage("Photosynthesis", 72, 760);
        page.content += "BT /F1 10 Tf 72 700 Td (Explain how chlorophyll and stomata help the leaf.) Tj ET\n";
        const auto pdf = PdfDocument::open(fixturePdf({page}));
        // The file name says nothing of the subject and the learnt map is empty, so Biology has to
        // come from the page.
        const DocumentDetection d = readImportDetection("worksheet.pdf", *pdf, {});
        QCOMPARE(d.detected.titleGuess, QString("Photosynthesis"));
        QCOMPARE(d.guess.subject, QString("Biology"));
        // One word in the heading and eight in the sentence make 9.
        QCOMPARE(d.detected.wordCount, 9);

        // Words the user filed by hand outrank the built-in vocabulary.
        const DocumentDetection learnt = readImportDetection("zork.pdf", *PdfDocument::open(fixturePdf({textPage("zork")})),
                                                             {{"Computing", {"zork"}}});
        // Only the learnt map links zork to Computing.
        QCOMPARE(learnt.guess.subject, QString("Computing"));
    }
};

QTEST_MAIN(TestImportReading)
#include "tst_import_reading.moc"
