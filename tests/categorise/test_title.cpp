// The title line of page 1 and the suggested title.
#include "categorise/title.h"

#include <QtTest>
#include <cmath>

using namespace wn;

using Items = QVector<TitleTextItem>;
// Lets a whole list of text items be one column, so that each row holds a complete page.
Q_DECLARE_METATYPE(Items)

class TestTitle : public QObject {
    Q_OBJECT
  private slots:
    // The title is found in two steps, tested apart. findTitle() picks a line from the page's text
    // items, and suggestTitle() decides whether that line is usable or the file name must serve
    // instead. An empty line is the link between them: the first returns it when nothing
    // qualifies, and the second then turns to the file name.
    void findTitle_data();
    void findTitle();
    void suggestTitle_data();
    void suggestTitle();
};

void TestTitle::findTitle_data() {
    QTest::addColumn<Items>("items");
    QTest::addColumn<QString>("title");

    QTest::newRow("no items") << Items{} << "";
    // Each item is a text and its size. The title stands third but has size 18, ahead of the 12
    // and 10 around it.
    QTest::newRow("largest text wins over reading order") << Items{{"SMK Taman Seri Indah", 10},
                                                                   {"Name: ________", 12},
                                                                   {"Cells and Tissues", 18},
                                                                   {"1. Label", 10}}
                                                          << "Cells and Tissues";
    // Flipped text has a negative scale. Compared by absolute value, -20 beats 18; compared as it
    // stands, it would lose.
    QTest::newRow("size is the absolute vertical scale")
        << Items{{"Upright title", 18}, {"Flipped title", -20}} << "Flipped title";
    // All three short items are larger than Fractions, so size alone would choose one of them. The
    // two emoji take four UTF-16 units but are two characters, so the length has to be counted in
    // code points.
    QTest::newRow("fewer than three characters after trimming never count")
        << Items{{"  A  ", 40}, {"Q1", 30}, {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 30}, {"Fractions", 14}}
        << "Fractions";
    QTest::newRow("three characters are enough") << Items{{"Bab", 20}, {"Fractions", 14}} << "Bab";
    // A later item must be strictly larger to take over, which keeps the upper of two equal
    // headings.
    QTest::newRow("the first of equal sizes wins")
        << Items{{"First heading", 16}, {"Second heading", 16}} << "First heading";
    // Size 0 can still win, so the search must not start from a best size of 0 that items have to
    // exceed.
    QTest::newRow("items without a transform count as size 0")
        << Items{{"No transform", 0}, {"Also none", 0}} << "No transform";
    // Any comparison with NaN is false. Kept as the best size, it could not be beaten by the 4
    // that follows, so it is turned into 0 first.
    QTest::newRow("a broken size counts as 0") << Items{{"Broken", std::nan("")}, {"Small", 4}} << "Small";
    QTest::newRow("the line comes back trimmed") << Items{{"  Acids and Bases  ", 15}} << "Acids and Bases";
    QTest::newRow("only blank items") << Items{{"   ", 20}, {"", 30}} << "";
}

void TestTitle::findTitle() {
    QFETCH(Items, items);
    // The qualification is needed: inside this class the plain name means the test slot, which
    // hides the function under test. The same goes for suggestTitle().
    QTEST(wn::findTitle(items), "title");
}

void TestTitle::suggestTitle_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("titleLine");
    QTest::addColumn<QString>("title");

    // The title line, when it is usable.
    QTest::newRow("a usable title line is kept") << "x.pdf"
                                                 << "Cells and Tissues"
                                                 << "Cells and Tissues";
    // Any run of spaces or tabs inside the line becomes one space, and the ends are trimmed.
    QTest::newRow("the title line is trimmed and collapsed") << "x.pdf"
                                                             << "  Acids,   Bases\tand Salts "
                                                             << "Acids, Bases and Salts";
    QTest::newRow("six characters are enough") << "x.pdf"
                                               << "Graphs"
                                               << "Graphs";
    // At five characters the line is passed over and the title is made from the file name, here
    // forces.pdf.
    QTest::newRow("five are not") << "forces.pdf"
                                  << "Force"
                                  << "Forces";
    // One capital and 69 small letters make exactly 70. The capital is there because a small first
    // letter would be raised and the line would not come back unchanged.
    QTest::newRow("seventy characters are enough")
        << "x.pdf" << QString(69, 'a').prepend('A') << QString(69, 'a').prepend('A');
    QTest::newRow("seventy-one are not") << "long.pdf" << QString(71, 'a') << "Long";
    // Long enough at eight characters, but a header label followed by nothing except colons and
    // spaces is no title.
    QTest::newRow("header furniture: Student:") << "notes.pdf"
                                                << "Student:"
                                                << "Notes";
    // After trimming, six characters are left, which passes the length limit. The line is refused
    // for being a label, in capitals and with a space before the colon.
    QTest::newRow("header furniture: NAMA :") << "latihan.pdf"
                                              << "NAMA :   "
                                              << "Latihan";
    QTest::newRow("header furniture: Tarikh::") << "latihan.pdf"
                                                << "Tarikh::"
                                                << "Latihan";
    QTest::newRow("a label with more words is a title") << "x.pdf"
                                                        << "Class test"
                                                        << "Class test";
    QTest::newRow("a shouted title is tidied") << "x.pdf"
                                               << "PHOTOSYNTHESIS WORKSHEET"
                                               << "Photosynthesis Worksheet";
    // The apostrophe, the hyphen and the space each start a new word, so both N and S are raised.
    QTest::newRow("tidying capitalises after any non-word character") << "x.pdf"
                                                                      << "FORM 4 BIOLOGY: O'NEIL-SMITH"
                                                                      << "Form 4 Biology: O'Neil-Smith";
    // É has to count as a letter. If it did not, the N after it would look like the start of a
    // word and stay a capital.
    QTest::newRow("tidying knows accented letters") << "x.pdf"
                                                    << "ÉCOLOGIE GÉNÉRALE"
                                                    << "Écologie Générale";
    // Six capital letters in all are too few to be taken for shouting, so abbreviations survive.
    QTest::newRow("short capitals are not shouting") << "x.pdf"
                                                     << "SPM 2023 ICT"
                                                     << "SPM 2023 ICT";
    // One lower-case word is enough to show that the line is not shouted. The capitals of the last
    // word are then kept.
    QTest::newRow("mixed case is left alone, first letter raised") << "x.pdf"
                                                                   << "the water cycle: EVAPORATION"
                                                                   << "The water cycle: EVAPORATION";

    // The file name.
    QTest::newRow("school abbreviations") << "F3 T2Wk29.pdf"
                                          << ""
                                          << "Form 3 Term 2 Week 29";
    QTest::newRow("more abbreviations") << "ch3-yr10_sem2 HW.pdf"
                                        << ""
                                        << "Chapter 3 Year 10 Semester 2 Homework";
    QTest::newRow("spelled out, with spaces before the number") << "form  4 lesson 12 ws.pdf"
                                                                << ""
                                                                << "Form 4 Lesson 12 Worksheet";
    // The letters hw and ws stand inside longer words here and must not become Homework or
    // Worksheet. L2 is a whole word and does expand.
    QTest::newRow("whole words only") << "Shw Wsx L2.pdf"
                                      << ""
                                      << "Shw Wsx Lesson 2";
    // Form 7, term 5, semester 3 and year 14 are each outside the accepted range, so the
    // abbreviations are not spelled out. Letters and digits are still set apart.
    QTest::newRow("numbers out of range stay") << "Form7 t5 sem3 yr14.pdf"
                                               << ""
                                               << "Form 7 t 5 sem 3 yr 14";
    QTest::newRow("year takes two digits") << "Yr13_Chap 02.pdf"
                                           << ""
                                           << "Year 13 Chapter 02";
    // A dot between two digits belongs to the number. In the next row the dots stand beside
    // letters and become spaces.
    QTest::newRow("a lesson number keeps its dot") << "lesson_4.8_fractions.pdf"
                                                   << ""
                                                   << "Lesson 4.8 fractions";
    QTest::newRow("other dots separate") << "report.final.v2.pdf"
                                         << ""
                                         << "Report final v 2";
    // The extension is dropped whatever its case, and mixed runs of underscores and hyphens
    // collapse into one space.
    QTest::newRow("runs of separators are one space") << "bio__-__notes--2.PDF"
                                                      << ""
                                                      << "Bio notes 2";
    QTest::newRow("a shouted file name") << "BIOLOGY NOTES.pdf"
                                         << ""
                                         << "Biology Notes";
    QTest::newRow("accented names keep their letters") << "écologie_T1.pdf"
                                                       << ""
                                                       << "Écologie Term 1";
    QTest::newRow("without an extension") << "week3 revision"
                                          << ""
                                          << "Week 3 revision";
    // Nothing is left after the separators are removed, so the full name is returned, extension
    // included, and the title is not empty.
    QTest::newRow("a name of separators only falls back to the name") << "___.pdf"
                                                                      << ""
                                                                      << "___.pdf";
}

void TestTitle::suggestTitle() {
    QFETCH(QString, fileName);
    QFETCH(QString, titleLine);
    QTEST(wn::suggestTitle(fileName, titleLine), "title");
}

// Only strings and numbers are tested, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestTitle)
#include "test_title.moc"
