// The one-sentence description made from a document's topics.
#include "topics/describe.h"

#include <QtTest>

using namespace wn;

// Lets a Topics value travel through the test table as a column.
Q_DECLARE_METATYPE(Topics)

class TestDescribe : public QObject {
    Q_OBJECT
  private slots:
    void describeDocument_data();
    void describeDocument();
};

// Topics braces hold the keywords first and the phrases second. The expected sentences are
// complete, so wording, commas and the final full stop are all pinned.
void TestDescribe::describeDocument_data() {
    QTest::addColumn<Topics>("topics");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("nothing to describe") << Topics{} << "";
    QTest::newRow("one phrase, first shape")
        << Topics{{}, {"The French Revolution"}} << "This looks like it's about The French Revolution.";
    // Both keywords occur in the phrase in another letter case, so the comparison ignores case and
    // no tail is added.
    QTest::newRow("keywords the phrase already says are not repeated")
        << Topics{{"revolution", "french"}, {"The French Revolution"}}
        << "This looks like it's about The French Revolution.";
    // Three phrases go in and the first two are named.
    QTest::newRow("two phrases joined, second shape")
        << Topics{{}, {"The French Revolution", "Napoleon Bonaparte", "Marie Antoinette"}}
        << "The main subject here appears to be The French Revolution and Napoleon Bonaparte.";
    // Filtering comes before the limit: "pasifik" is dropped as part of the phrase, then the first
    // four of the remaining five are listed and "tanah" is left out. Cutting to four first would
    // have left three.
    QTest::newRow("a phrase with up to four leftover keywords, third shape")
        << Topics{{"kawasan", "gempa", "pasifik", "banjir", "sumber", "tanah"}, {"Lingkaran Api Pasifik"}}
        << "This document centres on Lingkaran Api Pasifik, also touching on kawasan, gempa, banjir and "
           "sumber.";
    QTest::newRow("one leftover keyword")
        << Topics{{"revolution", "guillotine"}, {"The French Revolution"}}
        << "This looks like it's about The French Revolution, also touching on guillotine.";
    QTest::newRow("keywords only, first shape") << Topics{{"photosynthesis", "chlorophyll"}, {}}
                                                << "This document touches on photosynthesis and chlorophyll.";
    // Six keywords go in; "phloem", the sixth, is left out.
    QTest::newRow("keywords only, at most five listed, second shape")
        << Topics{{"photosynthesis", "chlorophyll", "stomata", "glucose", "xylem", "phloem"}, {}}
        << "The recurring subject matter here includes photosynthesis, chlorophyll, stomata, glucose and "
           "xylem.";
    QTest::newRow("a single keyword, third shape")
        << Topics{{"erosion"}, {}} << "Frequently mentioned in this document: erosion.";
}

void TestDescribe::describeDocument() {
    QFETCH(Topics, topics);
    // The `wn::` is needed because inside this class the plain name means the test slot.
    QTEST(wn::describeDocument(topics), "sentence");
}

QTEST_GUILESS_MAIN(TestDescribe)
#include "test_describe.moc"
