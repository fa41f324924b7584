// Scoring candidate areas against the printed text around them: one row per signal, and rows where they add
// up.
#include "detect/score_areas.h"

#include <QtTest>

using namespace wn;

namespace {

AnswerArea box(double x, double y, double w, double h) {
    AnswerArea a;
    a.x = x;
    a.y = y;
    a.w = w;
    a.h = h;
    return a;
}

// A run of text with its baseline starting at (x, y).
TextItem word(const QString& text, double x, double y, double width = 100, double height = 10) {
    TextItem t;
    t.str = text;
    t.transform = {height, 0, 0, height, x, y};
    t.width = width;
    t.height = height;
    return t;
}

using Areas = QVector<AnswerArea>;
using Text = QVector<TextItem>;
using Scores = QVector<double>;

// Every row's first candidate: empty, 300 by 60, its top edge at y 560, no writing strip.
const AnswerArea BOX = box(100, 500, 300, 60);

} // namespace

class TestScoreAreas : public QObject {
    Q_OBJECT
  private slots:
    void eachSignal_data();
    void eachSignal();
    void tiers_data();
    void tiers();
};

// An empty box starts from 3 points, so a 6 in these rows means that something added 3. The scores
// column holds one value per candidate, in candidate order.
void TestScoreAreas::eachSignal_data() {
    QTest::addColumn<Areas>("areas");
    QTest::addColumn<Text>("text");
    QTest::addColumn<Scores>("scores");

    QTest::newRow("empty") << Areas{BOX} << Text{} << Scores{3};
    QTest::newRow("blank text is no text") << Areas{BOX} << Text{word("   ", 120, 520)} << Scores{3};
    // Print inside takes 4 and the 3 for emptiness is lost as well, so the score is -4, not -1.
    QTest::newRow("word bank inside")
        << Areas{BOX} << Text{word("oxygen  carbon  nitrogen", 120, 520)} << Scores{-4};
    // The box ends at x 400, so 25 of the word's 100 points lie inside, and exactly a quarter
    // counts. Starting at 376 leaves 24, which does not.
    QTest::newRow("a quarter of a word inside")
        << Areas{BOX} << Text{word("x", 375, 520, 100, 20)} << Scores{-4};
    QTest::newRow("less than a quarter inside")
        << Areas{BOX} << Text{word("x", 376, 520, 100, 20)} << Scores{3};
    // Read as 10 tall, the word spans 505 to 515 and lies half inside the box, which ends at 510.
    // The extra 1 is for the box's strip shape.
    QTest::newRow("missing height reads as 10")
        << Areas{box(100, 500, 300, 10)} << Text{word("inside", 120, 505, 100, 0)} << Scores{-4 + 1};
    QTest::newRow("missing width is no overlap")
        << Areas{BOX} << Text{word("inside", 120, 520, 0)} << Scores{3};

    QTest::newRow("question mark") << Areas{BOX} << Text{word("Why is the sky blue?  ", 100, 570)}
                                   << Scores{6};
    // The prompt earns its best signal, not the sum: 3 for the question, without adding 2 for the
    // number or 2 for the imperative.
    QTest::newRow("numbered, imperative and a question: the question counts")
        << Areas{BOX} << Text{word("1. Explain why the sky is blue?", 100, 570)} << Scores{6};
    QTest::newRow("numbered") << Areas{BOX} << Text{word("3) the water cycle", 100, 570)} << Scores{5};
    QTest::newRow("lettered in brackets")
        << Areas{BOX} << Text{word("(b) the water cycle", 100, 570)} << Scores{5};
    QTest::newRow("two letters are no marker")
        << Areas{BOX} << Text{word("ab) the water cycle", 100, 570)} << Scores{3};
    QTest::newRow("imperative") << Areas{BOX} << Text{word("Describe the water cycle", 100, 570)}
                                << Scores{5};
    QTest::newRow("imperative in Malay, upper case")
        << Areas{BOX} << Text{word("NYATAKAN dua ciri", 100, 570)} << Scores{5};
    QTest::newRow("imperative must be a whole word")
        << Areas{BOX} << Text{word("Listen carefully", 100, 570)} << Scores{3};
    // The box's top is at 560, so a baseline at 600 is still near enough and 601 is not.
    QTest::newRow("prompt 40 above the top") << Areas{BOX} << Text{word("Why?", 100, 600)} << Scores{6};
    QTest::newRow("prompt 41 above the top") << Areas{BOX} << Text{word("Why?", 100, 601)} << Scores{3};
    QTest::newRow("prompt level with the top") << Areas{BOX} << Text{word("Why?", 100, 560)} << Scores{6};
    // The word is 100 wide and ends at 50, which is 50 short of the box at 100. The limit itself
    // is out; one point closer is in.
    QTest::newRow("prompt ending 50 left of the box")
        << Areas{BOX} << Text{word("Why?", -50, 570)} << Scores{3};
    QTest::newRow("prompt ending 49 left of the box")
        << Areas{BOX} << Text{word("Why?", -49, 570)} << Scores{6};
    QTest::newRow("prompt starting 50 right of the box")
        << Areas{BOX} << Text{word("Why?", 450, 570)} << Scores{3};
    // The items are passed bottom line first. Put into reading order, the prompt starts with
    // "Explain", which earns the 2 points.
    QTest::newRow("prompt read top line first")
        << Areas{BOX} << Text{word("the water cycle", 100, 565), word("Explain", 100, 580)} << Scores{5};
    QTest::newRow("prompt read left to right on a baseline")
        << Areas{BOX} << Text{word("is blue?", 250, 570), word("Why the sky", 100, 570)} << Scores{6};
    QTest::newRow("only the last line's mark counts")
        << Areas{BOX} << Text{word("Why?", 100, 590), word("Use the table.", 100, 570)} << Scores{3};

    const AnswerArea strip = box(110, 500, 200, 15); // +3 empty, +1 writing strip
    QTest::newRow("label left") << Areas{strip} << Text{word("Name:", 60, 503, 40)} << Scores{6};
    QTest::newRow("label ending 4 into the box")
        << Areas{strip} << Text{word("Name: ", 74, 503, 40)} << Scores{6};
    // 75 + 40 = 115 is 5 past the strip's left edge, one point more than the row above, which
    // still counts.
    QTest::newRow("label ending 5 into the box")
        << Areas{strip} << Text{word("Name:", 75, 503, 40)} << Scores{4};
    QTest::newRow("label ending 80 left") << Areas{strip} << Text{word("Name:", -10, 503, 40)} << Scores{4};
    QTest::newRow("label without a colon") << Areas{strip} << Text{word("Name", 60, 503, 40)} << Scores{4};
    QTest::newRow("label on the line above")
        << Areas{strip} << Text{word("Class:", 60, 515, 40)} << Scores{4};

    QTest::newRow("siblings within 8") << Areas{BOX, box(100, 300, 308, 60)} << Text{} << Scores{5, 5};
    QTest::newRow("widths 9 apart are not siblings")
        << Areas{BOX, box(100, 300, 309, 60)} << Text{} << Scores{3, 3};
    QTest::newRow("writing strip") << Areas{box(100, 500, 91, 29)} << Text{} << Scores{4};
    // 87 is exactly 3 times 29, and a strip has to be wider than that.
    QTest::newRow("not three times as wide") << Areas{box(100, 500, 87, 29)} << Text{} << Scores{3};
    QTest::newRow("30 tall is no strip") << Areas{box(100, 500, 300, 30)} << Text{} << Scores{3};
    QTest::newRow("nested in a larger box")
        << Areas{box(100, 300, 400, 300), box(120, 320, 150, 40)} << Text{} << Scores{3, 0};
    // The inner box runs from 90 to 190, with 90 of its 100 points inside, and loses 3. Starting
    // at 89, it has 89 inside and the penalty goes.
    QTest::newRow("nine tenths inside is nested")
        << Areas{box(100, 300, 400, 300), box(90, 320, 100, 40)} << Text{} << Scores{3, 0};
    QTest::newRow("less than nine tenths inside is not")
        << Areas{box(100, 300, 400, 300), box(89, 320, 100, 40)} << Text{} << Scores{3, 3};
    // Equal widths rule out nesting although the second box lies wholly inside the first, and the
    // two count as siblings instead.
    QTest::newRow("as wide is not nested")
        << Areas{box(100, 300, 150, 300), box(100, 320, 150, 40)} << Text{} << Scores{5, 5};

    // 3 for empty, 3 for the question, 2 for the label, 2 for the sibling and 1 for the strip make
    // 11. The second box is too far below the text to gain from it and keeps 3 + 2 + 1.
    QTest::newRow("every point: 11") << Areas{box(110, 500, 200, 15), box(110, 300, 200, 15)}
                                     << Text{word("Name:", 60, 503, 40), word("What is your name?", 110, 530)}
                                     << Scores{11, 6};
    // The inner box gets -4 for the word inside and -3 for nesting. The outer box holds the word
    // too, hence its own -4.
    QTest::newRow("every penalty: -7") << Areas{box(100, 100, 400, 400), box(120, 120, 100, 50)}
                                       << Text{word("word", 130, 130, 60)} << Scores{-4, -7};
}

void TestScoreAreas::eachSignal() {
    QFETCH(Areas, areas);
    QFETCH(Text, text);
    QFETCH(Scores, scores);
    const Areas scored = scoreAreas(areas, text);
    QCOMPARE(scored.size(), areas.size());
    for (qsizetype i = 0; i < areas.size(); ++i) {
        QCOMPARE(scored[i].x, areas[i].x); // same candidates, same order
        QCOMPARE(scored[i].w, areas[i].w);
        QCOMPARE(scored[i].score, scores[i]);
    }
}

void TestScoreAreas::tiers_data() {
    QTest::addColumn<Areas>("areas");
    QTest::addColumn<Text>("text");
    QTest::addColumn<QString>("tier");
    // The rows sit on either side of the limits: 5 against 4 for auto, 2 against 1 for suggested.
    // Here 3 for empty and 2 for the imperative make 5.
    QTest::newRow("5: auto") << Areas{BOX} << Text{word("Describe it", 100, 570)} << "auto";
    QTest::newRow("4: suggested") << Areas{box(100, 500, 91, 29)} << Text{} << "suggested";
    // Printed text inside, lifted by a question above, a label and the strip's shape.
    QTest::newRow("2: suggested") << Areas{box(100, 500, 300, 20)}
                                  << Text{word("x", 120, 505), word("Why?", 100, 530),
                                          word("Notes:", 30, 505, 60)}
                                  << "suggested";
    // -4 + 3 + 2 = 1: the same signals as in the row above, but at 60 tall the box is no strip and
    // lacks the last point.
    QTest::newRow("1: ignored") << Areas{BOX}
                                << Text{word("x", 120, 520), word("Why?", 100, 570),
                                        word("Notes:", 30, 520, 60)}
                                << "ignored";
}

void TestScoreAreas::tiers() {
    QFETCH(Areas, areas);
    QFETCH(Text, text);
    QFETCH(QString, tier);
    QCOMPARE(scoreAreas(areas, text).first().tier, tier);
}

QTEST_GUILESS_MAIN(TestScoreAreas)
#include "tst_score_areas.moc"
