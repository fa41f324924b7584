// Keywords and topic phrases found by counting.
#include "topics/topics.h"

#include <QtTest>

using namespace wn;

namespace {

// Copies are joined by one space, so the end of one copy is followed directly by the start of the
// next. Phrase rows need a lower-case word between names, or neighbouring copies would run
// together.
QString times(const QString& piece, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out.append(piece);
    return out.join(QLatin1Char(' '));
}

// Keeps the order of the result, so comparing the list also checks the ranking.
QStringList terms(const QVector<TermCount>& counted) {
    QStringList out;
    for (const TermCount& t : counted)
        out.append(t.term);
    return out;
}

QList<int> counts(const QVector<TermCount>& counted) {
    QList<int> out;
    for (const TermCount& t : counted)
        out.append(t.count);
    return out;
}

} // namespace

class TestExtraction : public QObject {
    Q_OBJECT
  private slots:
    void keywords_data();
    void keywords();
    void keywordCounts();
    void phrases_data();
    void phrases();
    void phraseCounts();
    void analyseTopics();
};

// The rows fix the ranking: higher count, then longer word, then earlier in the text. A word needs
// two mentions and four letters to qualify.
void TestExtraction::keywords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keywords");

    // "photosynthesis" occurs three times, "chlorophyll" and "light" twice, "glucose" once. The
    // tie at two goes to the longer word.
    QTest::newRow("frequent first; a single mention is never a keyword")
        << "Chlorophyll absorbs light. Photosynthesis needs light energy, and photosynthesis makes glucose. "
           "Without chlorophyll there is no photosynthesis."
        << QStringList{"photosynthesis", "chlorophyll", "light"};
    QTest::newRow("equal counts: the longer word first")
        << "cells tissue cells tissue" << QStringList{"tissue", "cells"};
    QTest::newRow("equal count and length: first seen first")
        << "delta alpha alpha delta" << QStringList{"delta", "alpha"};
    // These words are frequent and long enough, so only the filler list keeps them out.
    QTest::newRow("common and worksheet words are filler")
        << "because because however however answer answer provided provided space space" << QStringList{};
    QTest::newRow("shorter than four letters") << "cat cat dog dog bird bird" << QStringList{"bird"};
    QTest::newRow("letter case is folded") << "Enzyme ENZYME enzyme" << QStringList{"enzyme"};
    QTest::newRow("accented letters belong to words")
        << QString::fromUtf8("Señal señal Économie économie")
        << QStringList{QString::fromUtf8("économie"), QString::fromUtf8("señal")};
    // Splits into plant, s, plant and plant; the lone "s" is too short to count.
    QTest::newRow("apostrophes and digits separate") << "plant's plant2plant" << QStringList{"plant"};
    // All ten occur twice, so length decides: seven letters, then six, then five in text order.
    // The four-letter "kilo" and "lima" fall outside the eight.
    QTest::newRow("at most eight") << times("alpha bravo charlie delta foxtrot hotel india juliet kilo lima",
                                            2)
                                   << QStringList{"charlie", "foxtrot", "juliet", "alpha",
                                                  "bravo",   "delta",   "hotel",  "india"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestExtraction::keywords() {
    QFETCH(QString, text);
    QTEST(terms(extractKeywords(text)), "keywords");
}

void TestExtraction::keywordCounts() {
    // One of the three mentions is capitalised, so a count of 3 also shows that case is folded
    // before counting.
    const auto found = extractKeywords("mitosis meiosis mitosis Mitosis meiosis");
    QCOMPARE(terms(found), (QStringList{"mitosis", "meiosis"}));
    QCOMPARE(counts(found), (QList<int>{3, 2}));
}

// A phrase is a run of two to five words, capitalised except for connectors inside it, that occurs
// at least twice.
void TestExtraction::phrases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("phrases");

    // Two of the three mentions begin with a capital "The", enough to reach the minimum of two.
    QTest::newRow("a repeated name") << "The French Revolution began in 1789. Many historians see the French "
                                        "Revolution as the end of an era. "
                                        "The French Revolution changed Europe."
                                     << QStringList{"The French Revolution"};
    QTest::newRow("once is not enough") << "The French Revolution began in 1789." << QStringList{};
    // The run is not shortened to its first five words; nothing of it is kept.
    QTest::newRow("six capitalised words are dropped whole")
        << times("United Malays National Organisation Youth Wing met.", 2) << QStringList{};
    QTest::newRow("five are kept") << times("United Malays National Organisation Youth met.", 2)
                                   << QStringList{"United Malays National Organisation Youth"};
    QTest::newRow("one capitalised word is no phrase") << times("Napoleon won.", 3) << QStringList{};
    // Two capitalised words, seen three times, would qualify but for both being common words.
    QTest::newRow("a capitalised fragment of common words")
        << times("The Following questions.", 3) << QStringList{};
    // Both occur twice and have three words, so length in characters decides: 18 against 15.
    QTest::newRow("connectors join words inside a phrase")
        << times("the Bank of England said; the Straits of Malacca were busy.", 2)
        << QStringList{"Straits of Malacca", "Bank of England"};
    QTest::newRow("trailing connectors are dropped, leading ones start nothing")
        << times("of Tunku Abdul Rahman and the crowd", 2) << QStringList{"Tunku Abdul Rahman"};
    QTest::newRow("acronyms count as words") << times("DNA Replication happens. SPM Trial papers.", 2)
                                             << QStringList{"DNA Replication", "SPM Trial"};
    // Only counting without regard to case brings this to two mentions; the first spelling is the
    // one shown.
    QTest::newRow("shown as first written, counted in any case")
        << "Kuala Lumpur is busy. KUALA LUMPUR never sleeps." << QStringList{"Kuala Lumpur"};
    // The run passes over the comma, the year and the full stop, takes in "Then" and ends at the
    // lower-case "he".
    QTest::newRow("punctuation and digits only separate words")
        << times("Sultan Mansur Shah, 1459. Then he ruled.", 2) << QStringList{"Sultan Mansur Shah Then"};
    // Splitting at the hyphen would leave a lower-case "autumn" and break the phrase. The first
    // phrase has five words, just within the limit.
    QTest::newRow("apostrophes and hyphens belong to words")
        << times("Prime Minister Tun Hussein Onn's cabinet; the Mid-autumn Festival came.", 2)
        << QStringList{"Prime Minister Tun Hussein Onn's", "Mid-autumn Festival"};
    // Alan Turing occurs three times, the others twice. Among those, 15 characters come before 12,
    // and Ada Lovelace appears before Grace Hopper. Bob Kahn, the shortest, is fifth and drops
    // out, as four is the limit.
    QTest::newRow("most frequent, then longer, then first seen")
        << "Ada Lovelace wrote. Alan Turing wrote. Alan Turing wrote. Grace Hopper wrote. Ada Lovelace "
           "wrote. "
           "Alan Turing wrote. Grace Hopper wrote. Tim Berners Lee wrote. Tim Berners Lee wrote. Bob Kahn "
           "wrote. Bob Kahn wrote."
        << QStringList{"Alan Turing", "Tim Berners Lee", "Ada Lovelace", "Grace Hopper"};
}

void TestExtraction::phrases() {
    QFETCH(QString, text);
    QTEST(terms(extractTopicPhrases(text)), "phrases");
}

void TestExtraction::phraseCounts() {
    const auto found = extractTopicPhrases(times("Pulau Pinang is near.", 3));
    QCOMPARE(terms(found), QStringList{"Pulau Pinang"});
    QCOMPARE(counts(found), QList<int>{3});
}

// Text of nothing but white space gives empty lists, not an error.
void TestExtraction::analyseTopics() {
    const Topics empty = wn::analyseTopics("   \n ");
    QVERIFY(empty.keywords.isEmpty());
    QVERIFY(empty.phrases.isEmpty());

    // "malacca" occurs three times; "straits", "spices" and "trade" twice each, ranked by length.
    // "Traders" is a word of its own and does not add to "trade".
    const Topics t =
        wn::analyseTopics("Ships crossed the Straits of Malacca to trade spices. Traders used the "
                          "Straits of Malacca because spices and trade made Malacca rich.");
    QCOMPARE(t.keywords, (QStringList{"malacca", "straits", "spices", "trade"}));
    QCOMPARE(t.phrases, QStringList{"Straits of Malacca"});
}

QTEST_GUILESS_MAIN(TestExtraction)
#include "test_extraction.moc"
