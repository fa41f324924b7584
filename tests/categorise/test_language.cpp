// The language guess and the word count.
#include "categorise/language.h"

#include <QtTest>

using namespace wn;

namespace {

// Joins the copies with the separator between them and none at the ends; zero times gives an empty
// string. repeat("kata", 20) adds twenty words that are no markers, enough to lift a short text
// over the length limits.
QString repeat(const QString& piece, int times, const QString& between = QStringLiteral(" ")) {
    QStringList out;
    for (int i = 0; i < times; ++i)
        out.append(piece);
    return out.join(between);
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
class TestLanguage : public QObject {
    Q_OBJECT
  private slots:
    void detectLanguage_data();
    void detectLanguage();
    void countWords_data();
    void countWords();
};

void TestLanguage::detectLanguage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");

    // 30 words: 10 Malay markers, 2 English markers, 18 others.
    const QString malay30 = QStringLiteral(
        "Sila jawab semua soalan berikut secara lengkap dan kemas pada kertas yang disediakan oleh guru "
        "kelas untuk latihan the minggu ini di buku and tulis nama penuh serta tarikh hari");
    QTest::newRow("blank") << "  \n\t "
                           << "Unknown";
    // Ten markers against two is far beyond the 1.5 times needed, so the stray "the" and "and"
    // don't make it Mixed.
    QTest::newRow("30 words, 10 Malay markers, 2 English") << malay30 << "Bahasa Melayu";
    QTest::newRow("English prose")
        << "Read the passage and answer the questions that follow. Explain why the writer was afraid of the "
           "dark "
           "and describe what happened when the lights went out in the old house at the end of the road."
        << "English";
    QTest::newRow("both in equal measure") << "Read the passage and answer the questions. Baca petikan dan "
                                              "jawab soalan yang berikut. Explain what "
                                              "the writer felt. Terangkan perasaan penulis itu dengan jelas. "
                                              "Describe the house. Huraikan rumah itu."
                                           << "Mixed";
    // Six Malay markers against four English ones is exactly 1.5 times, and the ratio must be
    // greater than that.
    QTest::newRow("1.5 times is not enough to decide")
        << "dan yang itu ini untuk dengan the and for with " + repeat("kata", 20) << "Mixed";
    // "adalah" makes it seven against four, or 1.75 times, which decides for Malay.
    QTest::newRow("more than 1.5 times decides")
        << "dan yang itu ini untuk dengan adalah the and for with " + repeat("kata", 20) << "Bahasa Melayu";
    // At 27 words the text is long enough, but "and" alone doesn't reach five markers.
    QTest::newRow("fewer than 5 markers")
        << "Photosynthesis chlorophyll glucose oxygen carbon dioxide stomata xylem phloem cuticle epidermis "
           "mesophyll palisade spongy guard cells vacuole nucleus cytoplasm membrane respiration enzymes "
           "starch "
           "iodine solution and water"
        << "Unknown";
    // These ten words have 35 letters in all, so plenty of markers can't make up for too little
    // text.
    QTest::newRow("fewer than 40 Latin letters") << "the and for with this that from have the and"
                                                 << "Unknown";
    // Eight times three is 24 words, one short of the limit, while the 80 letters are enough.
    QTest::newRow("fewer than 25 words") << repeat("the and with", 8) << "Unknown";
    // 35 Han characters against 25 Latin letters: a short English instruction doesn't change the
    // result.
    QTest::newRow("Chinese page with a few English words")
        << "阅读下面的短文，然后回答问题。我的家乡在一个美丽的小镇，镇上有一条清澈的小河。Answer in complete "
           "sentences."
        << "Chinese";
    // 25 Han characters against 105 Latin letters: now both languages are named.
    QTest::newRow("Chinese among plenty of English")
        << "阅读下面的短文，然后回答问题。我的家乡在一个美丽的小镇。 " +
               repeat("Read the passage and answer the questions.", 3)
        << "Chinese and English";
    QTest::newRow("Tamil page") << "கீழ்க்காணும் பத்தியைப் படித்து வினாக்களுக்கு விடையளிக்கவும். Answer all."
                                << "Tamil";
    QTest::newRow("a Tamil word or two in English prose")
        << "படித்து வினாக்களுக்கு விடையளிக்கவும் " +
               repeat("Read the passage and answer the questions that follow.", 4)
        << "English";
    // The dots fill the whole window that is read, so the English after them is never reached.
    QTest::newRow("only the first 8,000 characters are read")
        << QString(8000, QLatin1Char('.')) +
               repeat("Read the passage and answer the questions that follow.", 4)
        << "Unknown";
}

void TestLanguage::detectLanguage() {
    QFETCH(QString, text);
    // QTEST compares with the named column of the current row. The wn:: prefix is needed because
    // the test slot of the same name hides the function.
    QTEST(wn::detectLanguage(text), "language");
}

void TestLanguage::countWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blank") << " \n\t " << 0;
    // An apostrophe or hyphen inside a word joins it: It's, a, well-known and fact make four.
    QTest::newRow("curly apostrophe and hyphen") << QString::fromUtf8("It\u2019s a well-known fact") << 4;
    QTest::newRow("straight apostrophes") << "don't students' work" << 3;
    // The dot splits 4.8 into two numbers, which with "Lesson" makes three.
    QTest::newRow("a dot separates numbers") << "Lesson 4.8" << 3;
    QTest::newRow("Latin-1 letters belong to words") << QString::fromUtf8("café naïve Ærø") << 3;
    // The first and last letters lie outside Latin-1 and act as separators, which leaves the two
    // in the middle as one word.
    QTest::newRow("letters past Latin-1 separate") << QString::fromUtf8("Łódź") << 1;
    QTest::newRow("reduplicated Malay words") << "murid-murid dan kanak-kanak" << 3;
    // A word needs a letter or digit to begin; joining marks by themselves count for nothing.
    QTest::newRow("punctuation alone is no word") << QString::fromUtf8("- ' \u2019 -- ... ?") << 0;
    // The leading mark is skipped and the word starts at the letter after it, so "ray" and "tis"
    // still count.
    QTest::newRow("a word may not start with a hyphen") << "-ray 'tis" << 2;
    QTest::newRow("every Han character is a word") << QString::fromUtf8("我的家乡") << 4;
    // Two Han characters, one Latin word and two more Han characters make five, with no spaces
    // needed between them.
    QTest::newRow("Han next to Latin") << QString::fromUtf8("学习English课文") << 5;
    QTest::newRow("Tamil and emoji are not counted")
        << QString::fromUtf8("படித்து \xF0\x9F\x98\x80 word") << 1;
    // The slash separates too: 20, m, s, 5 and kg.
    QTest::newRow("numbers and units") << "20 m/s, 5 kg" << 5;
}

void TestLanguage::countWords() {
    QFETCH(QString, text);
    QTEST(wn::countWords(text), "count");
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "test_language.moc"
