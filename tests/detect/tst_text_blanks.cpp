// Fill-in blanks printed as text, read from small PDFs through the real PDF engine's text layer.
#include "detect/text_blanks.h"
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"

#include <QtTest>

using namespace wn;

using Rects = QVector<QRectF>; // x, y = the baseline, w, h

Q_DECLARE_METATYPE(Rects)

namespace {

// 12-point Helvetica advances, per 1000: underscore 556, full stop, space and colon 278.
constexpr double UNDERSCORE = 6.672, DOT = 3.336;

bool near(const QRectF& a, const QRectF& e) {
    return std::abs(a.x() - e.x()) < 0.5 && std::abs(a.y() - e.y()) < 0.5 && std::abs(a.width() - e.width()) < 0.5 &&
           std::abs(a.height() - e.height()) < 0.01;
}

} // namespace

class TestTextBlanks : public QObject {
    Q_OBJECT
  private slots:
    void runs_data();
    void runs();
};

void TestTextBlanks::runs_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Rects>("blanks");
    QTest::addColumn<QStringList>("words");
    const double nameWidth = 3.223 * 12; // "Name: ", and "Class: " is 3.056 ems
    QTest::newRow("label and underscores")
        << QByteArray("BT /F1 12 Tf 72 700 Td (Name: ________) Tj ET")
        << Rects{QRectF(72 + nameWidth, 700, 8 * UNDERSCORE, 15)} << QStringList{"Name:"};
    QTest::newRow("two blanks on a line")
        << QByteArray("BT /F1 12 Tf 72 700 Td (Name: ________ Class: ______) Tj ET")
        << Rects{QRectF(72 + nameWidth, 700, 8 * UNDERSCORE, 15),
                 QRectF(72 + nameWidth + 8 * UNDERSCORE + DOT + 3.056 * 12, 700, 6 * UNDERSCORE, 15)}
        << QStringList{"Name:", "Class:"};
    QTest::newRow("spaced dots, then prose")
        << QByteArray("BT /F1 12 Tf 72 700 Td (. . . . . . cm) Tj ET") << Rects{QRectF(72, 700, 11 * DOT, 15)}
        << QStringList{"cm"};
    QTest::newRow("an ellipsis of three dots is prose")
        << QByteArray("BT /F1 12 Tf 72 700 Td (wait...) Tj ET") << Rects{} << QStringList{"wait..."};
    QTest::newRow("three underscores are too few")
        << QByteArray("BT /F1 12 Tf 72 700 Td (a ___ b) Tj ET") << Rects{} << QStringList{"a ___ b"};
    QTest::newRow("four dots but narrower than 24 points")
        << QByteArray("BT /F1 6 Tf 72 700 Td (x....) Tj ET") << Rects{} << QStringList{"x...."};
    // Three underscores at 12 points, then three at 10 on the same baseline: a change of size splits the
    // text into two lines, and neither half alone is a blank.
    QTest::newRow("a run split across two lines of text")
        << QByteArray("BT /F1 12 Tf 72 700 Td (___) Tj ET BT /F1 10 Tf 92.016 700 Td (___) Tj ET")
        << Rects{QRectF(72, 700, 3 * UNDERSCORE + 3 * 5.56, 15)} << QStringList{};
    QTest::newRow("runs on two baselines stay apart")
        << QByteArray("BT /F1 12 Tf 72 700 Td (___) Tj ET BT /F1 12 Tf 92.016 690 Td (___) Tj ET") << Rects{}
        << QStringList{"___", "___"};
}

void TestTextBlanks::runs() {
    QFETCH(QByteArray, content);
    QFETCH(Rects, blanks);
    QFETCH(QStringList, words);
    const auto doc = PdfDocument::open(fixturePdf({{content}}));
    const PrintedText printed = splitFillRuns(doc->content(0).textLines);
    QCOMPARE(printed.blanks.size(), blanks.size());
    for (qsizetype i = 0; i < blanks.size(); ++i) {
        const AnswerArea& a = printed.blanks[i];
        QVERIFY2(near(QRectF(a.x, a.y, a.w, a.h), blanks[i]),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(a.x).arg(a.y).arg(a.w).arg(a.h)));
        QCOMPARE(a.kind, QStringLiteral("rule"));
    }
    QStringList texts;
    for (const TextItem& item : printed.words)
        texts.append(item.str);
    QCOMPARE(texts, words);
}

QTEST_GUILESS_MAIN(TestTextBlanks)
#include "tst_text_blanks.moc"
