// The tags the speech model writes for silence, music and noise go; the words around them stay, one space
// apart.
#include "transcribe/caption_tags.h"

#include <QtTest>

class TestCaptionTags : public QObject {
    Q_OBJECT
  private slots:
    void cleansTranscripts_data();
    void cleansTranscripts();
};

// Beyond removing tags, each result is trimmed and its white space reduced to single spaces.
void TestCaptionTags::cleansTranscripts_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("clean");
    QTest::newRow("music before one word, a laugh before another") << " [Music] Hello (laughs) there."
                                                                   << "Hello there.";
    // A transcript of nothing but tags becomes an empty string.
    QTest::newRow("silence alone") << " [BLANK_AUDIO]"
                                   << "";
    // The tag opens with a square bracket and closes with a round one, so the two kinds need not
    // match.
    QTest::newRow("mixed brackets, dots, commas, apostrophes and hyphens")
        << "Yes [door slams, dog's bark-ing...) no"
        << "Yes no";
    // One digit inside is enough to keep the brackets and their content.
    QTest::newRow("brackets holding digits are words") << "Page (3) and [12 apples]"
                                                       << "Page (3) and [12 apples]";
    // Without a closing bracket there is no tag, so the words after it are not swallowed.
    QTest::newRow("an unclosed bracket is kept") << "(sighs and"
                                                 << "(sighs and";
    QTest::newRow("white space collapsed") << "  one \n\t two   three "
                                           << "one two three";
}

void TestCaptionTags::cleansTranscripts() {
    QFETCH(QString, raw);
    QFETCH(QString, clean);
    QCOMPARE(wn::cleanTranscript(raw), clean);
}

QTEST_GUILESS_MAIN(TestCaptionTags)
#include "tst_caption_tags.moc"
