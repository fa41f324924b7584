// Blanks on a photographed page, from made-up recognition output: a page of prose lines 30 pixels tall, words
// set at 20 pixels a character with 12-pixel spaces, and the lines under test.
#include "detect/layout_blanks.h"

#include <QtTest>

using namespace wn;

namespace {

constexpr double CHAR_W = 20, SPACE = 12, LINE_H = 30;
const QString PROSE = QStringLiteral("The quick brown fox jumps over the lazy dog while the cat sleeps");
constexpr double PROSE_RIGHT = 100 + 52 * CHAR_W + 12 * SPACE; // 1284: the right margin

struct Layout {
    QVector<RecognitionBox> words, lines;

    // A line of words placed at the given left edges (or one space after the previous word).
    void line(double top, const QStringList& texts, QVector<double> lefts = {}) {
        RecognitionBox box{0, top, 0, top + LINE_H, texts.join(' '), 90};
        double x = 100;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i < lefts.size()) x = lefts[i];
            const double right = x + texts[i].size() * CHAR_W;
            words.append({x, top, right, top + LINE_H, texts[i], 90});
            if (i == 0) box.left = x;
            box.right = right;
            x = right + SPACE;
        }
        lines.append(box);
    }
    void prose(double top) { line(top, PROSE.split(' ')); }
    // A printed rule, reported as a flat line box without letters.
    void rule(double left, double top, double right, double height = 4) {
        lines.append({left, top, right, top + height, QStringLiteral("_____"), 40});
    }
    // Ten lines of prose from `top` down.
    void page(double top = 1000) {
        for (int i = 0; i < 10; ++i)
            prose(top + i * 40);
    }
    Layout scaled(double k) const {
        Layout out = *this;
        for (auto* list : {&out.words, &out.lines})
            for (RecognitionBox& b : *list) {
                b.left *= k;
                b.top *= k;
                b.right *= k;
                b.bottom *= k;
            }
        return out;
    }
    QVector<LayoutBlank> blanks() const { return detectBlanksFromLayout(words, lines); }
};

struct Blank {
    double x, y, w;
    QString why;
};

void compare(const QVector<LayoutBlank>& actual, const QVector<Blank>& expected, double k = 1) {
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual[i].x, expected[i].x * k);
        QCOMPARE(actual[i].y, expected[i].y * k);
        QCOMPARE(actual[i].w, expected[i].w * k);
        QCOMPARE(actual[i].h, LINE_H * k);
        QCOMPARE(actual[i].why, expected[i].why);
    }
}

} // namespace

class TestLayoutBlanks : public QObject {
    Q_OBJECT
  private slots:
    void twoLabelsOnOneLine_data();
    void twoLabelsOnOneLine();
    void trailingBlankAfterPrompt_data();
    void trailingBlankAfterPrompt();
    void ruleBlankSitsOnTheRule();
    void ruleAndGapMergeIntoOne();
    void blankAfterPromptCoversTheRest();
    void atMostForty();
    void nothingWithoutTextLines();
    void zeroLineHeightReadsAs24();
};

void TestLayoutBlanks::twoLabelsOnOneLine_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("as photographed") << 1.0;
    QTest::newRow("photographed larger") << 2.5;
    QTest::newRow("photographed smaller") << 0.4;
}

// A name label, a blank, a class label and a blank: the gap gives one, the room after the second label the
// other. Everything scales with the type.
void TestLayoutBlanks::twoLabelsOnOneLine() {
    QFETCH(double, scale);
    Layout l;
    l.page();
    l.line(100, {"Name:", "Class:"}, {100, 600});
    compare(l.scaled(scale).blanks(),
            {{200, 100, 400, "gap"}, {720 + SPACE, 100, PROSE_RIGHT - 720 - SPACE, "trail"}}, scale);
}

void TestLayoutBlanks::trailingBlankAfterPrompt_data() {
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("blank");
    QTest::newRow("numbered") << "1. Name the gas" << true;
    QTest::newRow("numbered with a bracket and spaces") << "  12 ) Name the gas" << true;
    QTest::newRow("ends in a colon") << "Answer:" << true;
    QTest::newRow("ends in an equals sign") << "Total =" << true;
    QTest::newRow("ends in a full stop") << "1. Name the gas." << false;
    QTest::newRow("ends in a question mark") << "1. Which gas?" << false;
    QTest::newRow("ends in an exclamation mark") << "1. Stop!" << false;
    QTest::newRow("asks for nothing") << "Name the gas" << false;
    QTest::newRow("lettered is not numbered") << "a. Name the gas" << false;
}

void TestLayoutBlanks::trailingBlankAfterPrompt() {
    QFETCH(QString, prompt);
    QFETCH(bool, blank);
    Layout l;
    l.page();
    l.line(100, prompt.trimmed().split(' '));
    const double right = l.lines.last().right;
    QVector<Blank> expected;
    if (blank) expected.append({right + SPACE, 100, PROSE_RIGHT - right - SPACE, "trail"});
    compare(l.blanks(), expected);
}

// The writing sits on a printed rule: the blank is one line height tall with its bottom on the rule's top.
void TestLayoutBlanks::ruleBlankSitsOnTheRule() {
    Layout l;
    l.page();
    l.rule(100, 500, 700);
    l.rule(100, 10, 700); // too near the top edge to rise a full line: starts at the edge
    compare(l.blanks(), {{100, 0, 600, "rule"}, {100, 470, 600, "rule"}});
}

// One printed rule read both as a flat line and as the gap between two labels.
void TestLayoutBlanks::ruleAndGapMergeIntoOne() {
    Layout l;
    l.page();
    l.line(100, {"Name:", "Date:"}, {100, 600});
    l.rule(210, 126, 590);
    compare(l.blanks(), {{200, 96, 400, "rule"}, {700 + SPACE, 100, PROSE_RIGHT - 700 - SPACE, "trail"}});
}

void TestLayoutBlanks::blankAfterPromptCoversTheRest() {
    Layout l;
    l.page();
    l.line(100, {"Name:"});
    l.rule(212, 126, 900);
    compare(l.blanks(), {{212, 96, 688, "rule"}});
}

void TestLayoutBlanks::atMostForty() {
    Layout l;
    l.prose(0);
    for (int i = 0; i < 60; ++i)
        l.rule(100, 100 + i * 50, 700);
    const QVector<LayoutBlank> blanks = l.blanks();
    QCOMPARE(blanks.size(), 40);
    QCOMPARE(blanks.first().y, 70.0);
    QCOMPARE(blanks.last().y, 100 + 39 * 50 - LINE_H);
}

void TestLayoutBlanks::nothingWithoutTextLines() {
    Layout l;
    QVERIFY(l.blanks().isEmpty());
    l.rule(100, 500, 700);
    l.lines.append({100, 600, 700, 630, QStringLiteral("— — —"), 50});
    QVERIFY(l.blanks().isEmpty());
}

void TestLayoutBlanks::zeroLineHeightReadsAs24() {
    Layout l;
    l.lines.append({100, 50, 700, 50, QStringLiteral("Notes"), 90});
    l.rule(100, 500, 700, 10);
    const QVector<LayoutBlank> blanks = l.blanks();
    QCOMPARE(blanks.size(), 1);
    QCOMPARE(blanks[0].y, 500 - 24.0);
    QCOMPARE(blanks[0].h, 24.0);
}

QTEST_GUILESS_MAIN(TestLayoutBlanks)
#include "tst_layout_blanks.moc"
