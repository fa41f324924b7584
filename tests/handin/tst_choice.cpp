// The export choice's parts that need no window: the typed page range, the default file name and the choice
// "Hand in" makes by itself.
#include "handin/export_choice.h"

#include <QTest>

using namespace wn;

using Pages = QVector<int>;
// Lets a Document be a test table column, as namesTheFile_data needs. The macro has to stand
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(wn::Document)

namespace {

// Builds a worksheet of A4 pages, three unless told otherwise. Page numbers count from 1 while the
// last argument of makePdfPage counts from 0, so page 3 is made with 2.
Document worksheet(const QString& title, const QString& name = QStringLiteral("ch3.pdf"), int pages = 3) {
    NewDocument args{QStringLiteral("d1"), name, title, 1000, {}, {}, {}};
    for (int n = 1; n <= pages; ++n)
        args.pages.append(makePdfPage(n, 595.28, 841.89, n - 1));
    Document doc = makeDocument(args);
    doc.title = title; // makeDocument fills an empty title from the name; these cases need it empty
    return doc;
}

} // namespace

// Three groups of cases: parseRange turns typed text into page numbers, defaultFileName builds a
// name without extension, and defaultExportChoice combines document and settings into a complete
// choice.
class TestChoice : public QObject {
    Q_OBJECT
  private slots:
    void parsesTypedRanges_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<Pages>("pages");
        QTest::newRow("list and run") << "1-3, 5" << 8 << Pages{1, 2, 3, 5};
        // Spaces separate entries, so this reads as 1, a lone hyphen and 3. The hyphen is ignored
        // and page 2 is not included.
        QTest::newRow("spaces around the hyphen") << "1 - 3" << 8 << Pages{1, 3};
        // A run may be typed backwards, and its ends are held to the document: 9-7 becomes 7 to 9,
        // then 7 to 8. A single number out of range, as in the next row, is dropped instead.
        QTest::newRow("reversed, past the end") << "9-7" << 8 << Pages{7, 8};
        QTest::newRow("out of range") << "0, 99" << 8 << Pages{};
        QTest::newRow("en dash") << QStringLiteral("2–4") << 8 << Pages{2, 3, 4};
        // The end is too large for any built-in integer, yet it must still mean "up to the last
        // page" rather than fail as junk.
        QTest::newRow("huge number") << "1-99999999999999999999999" << 5 << Pages{1, 2, 3, 4, 5};
        // An entry counts only when all of it is valid: 3x is not read as 3, and -2 is not a run
        // with an open start.
        QTest::newRow("junk") << "a, 3x, -2" << 8 << Pages{};
        // The entries give 5, 3, 3, 4, 1. The result is sorted with repeats removed, and the empty
        // entry between the commas adds nothing.
        QTest::newRow("repeats, unordered, runs of separators") << "5,,3 \t 3-4  1" << 8 << Pages{1, 3, 4, 5};
        QTest::newRow("nothing typed") << "" << 8 << Pages{};
    }
    void parsesTypedRanges() {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(Pages, pages);
        QCOMPARE(parseRange(text, max), pages);
    }

    void namesTheFile_data() {
        QTest::addColumn<Document>("doc");
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("name");
        const Document ch3 = worksheet(QStringLiteral("Chapter 3 Worksheet"));
        const Document notebook = makeBlankDocument(QStringLiteral("Maths notes"));
        QTest::newRow("student named") << ch3 << "Ana" << QStringLiteral("Ana — Chapter 3 Worksheet");
        QTest::newRow("name trimmed") << ch3 << "  Ana  " << QStringLiteral("Ana — Chapter 3 Worksheet");
        // Without a student name a worksheet gets " (completed)", which tells it from the
        // original. The blank notebook below has no original and keeps its bare title.
        QTest::newRow("no name") << ch3 << ""
                                 << "Chapter 3 Worksheet (completed)";
        QTest::newRow("blank name") << ch3 << "   "
                                    << "Chapter 3 Worksheet (completed)";
        QTest::newRow("blank notebook") << notebook << ""
                                        << "Maths notes";
        QTest::newRow("blank notebook, named") << notebook << "Ana" << QStringLiteral("Ana — Maths notes");
        // With no title the name comes from the file. Only the last extension goes, so the dot in
        // 4.2 stays.
        QTest::newRow("no title") << worksheet({}, QStringLiteral("Lab 4.2 sheet.pdf")) << ""
                                  << "Lab 4.2 sheet (completed)";
        QTest::newRow("Malay name") << worksheet(QStringLiteral("Latihan Bab 2")) << "Nur Aisyah binti Ahmad"
                                    << QStringLiteral("Nur Aisyah binti Ahmad — Latihan Bab 2");
        QTest::newRow("Chinese name") << worksheet(QStringLiteral("第三章 练习")) << QStringLiteral("陈小明")
                                      << QStringLiteral("陈小明 — 第三章 练习");
    }
    void namesTheFile() {
        QFETCH(Document, doc);
        QFETCH(QString, student);
        QFETCH(QString, name);
        QCOMPARE(defaultFileName(doc, student), name);
    }

    // Every page stated, the numbering's options spelt out, the credit mark as the settings say.
    void handInChoosesEverything() {
        Settings settings;
        settings.documents.studentName = QStringLiteral("Ana");
        // Set against the default, which the last line of this test shows to be true, so a choice
        // that ignored the settings would fail.
        settings.exporting.watermark = false;
        const ExportChoice c =
            defaultExportChoice(worksheet(QStringLiteral("Chapter 3 Worksheet")), settings);
        QCOMPARE(c.format, QStringLiteral("pdf"));
        QCOMPARE(c.fileName, QStringLiteral("Ana — Chapter 3 Worksheet.pdf"));
        // The extra parentheses keep the preprocessor from splitting the macro's argument at the
        // commas inside the braces.
        QCOMPARE(c.pageNumbers, (Pages{1, 2, 3}));
        QVERIFY(c.includePaper);
        // Numbering is off, yet its options must still be filled in, as the next checks require.
        QVERIFY(!c.numberPages);
        QCOMPARE(c.numbering.position, QStringLiteral("bottom-centre"));
        QCOMPARE(c.numbering.format, QStringLiteral("plain"));
        QCOMPARE(c.numbering.family, QStringLiteral("sans"));
        // The comparison is with a filled optional, so a size left unset fails just as a wrong one
        // does.
        QCOMPARE(c.numbering.size, std::optional<double>(9));
        QCOMPARE(c.numbering.start, std::optional<double>(1));
        QVERIFY(!c.watermark);
        QVERIFY(defaultExportChoice(makeBlankDocument(), Settings{}).watermark);
    }
};

QTEST_GUILESS_MAIN(TestChoice)
#include "tst_choice.moc"
