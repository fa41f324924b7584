// Subject guesses: evidence weights, ranking, learned words and the comprehension fallback.
#include "categorise/categorise.h"
#include "categorise/language.h"
#include "categorise/vocabulary.h"

#include <QRegularExpression>
#include <QtTest>

using namespace wn;

using Learned = QMap<QString, QStringList>;
// The alias is needed because the macro takes one argument, and the comma inside QMap<QString,
// QStringList> would split it in two. The declaration lets the map be a column of test data.
Q_DECLARE_METATYPE(Learned)

namespace {

// Plain prose without a single subject word, repeated to the length wanted.
QString prose(const QString& passage, int words) {
    // Splitting at single spaces leaves commas and full stops attached to their words, so the
    // result reads like real text. Even an empty passage gives one element, so the remainder below
    // never divides by zero.
    const QStringList source = passage.split(QLatin1Char(' '));
    QStringList out;
    // Starts the passage again whenever it runs out. The English passage has 67 words, so 120
    // words are one full pass and the first 53 words of the next.
    while (out.size() < words)
        out.append(source.at(out.size() % source.size()));
    return out.join(QLatin1Char(' '));
}

// Must stay free of words that score for a subject. The fallback rows add such words themselves
// and count on the passage adding nothing: two added words must stay below the floor and three
// must just reach it.
const QString ENGLISH_PASSAGE = QStringLiteral(
    "Every afternoon my grandmother sat on the wooden steps outside her kitchen and watched the sky. "
    "She said nothing when the neighbours complained about the heat, and she said nothing when the well "
    "began to run low. We thought she was simply tired, so we spent our days chasing chickens across the "
    "dusty yard and arguing about whose turn it was to fetch water from the shop.");

// The Malay counterpart, 44 words long. It is repeated for the 150-word row and joined to English
// prose for the mixed row, so it too must hold no subject words.
const QString MALAY_PASSAGE =
    QStringLiteral("Setiap pagi Pak Mat akan mengayuh basikal tuanya ke pekan untuk menjual kuih yang dibuat "
                   "oleh isterinya. "
                   "Walaupun usianya sudah lanjut, dia tidak pernah mengeluh kerana dia percaya bahawa "
                   "rezeki yang halal akan "
                   "membawa keberkatan kepada keluarganya dan juga kepada orang lain yang dikenalinya.");

} // namespace

// Runs categorise() on small inputs whose scores can be added up by hand. The rows are built on 4
// points for a vocabulary word in the file name, 3 in the title, 1 in the body and 6 for a learned
// word. A subject needs 3 points to be named. For "high" it also needs more than one piece of
// evidence and a clear lead over the next subject. Each slot ending in _data supplies the rows for
// the slot of the same name.
class TestSubject : public QObject {
    Q_OBJECT
  private slots:
    void vocabulariesCanMatch();
    void guesses_data();
    void guesses();
    void comprehensionFallback_data();
    void comprehensionFallback();
    void bodyIsReadToSixThousandCharacters();
};

// A word with a capital, a digit or fewer than three letters could never be found by the word splitter.
void TestSubject::vocabulariesCanMatch() {
    // Describes what the word splitter can produce. A list entry that fails this pattern would sit
    // in the vocabulary without ever scoring.
    const QRegularExpression word(QStringLiteral("^[a-z]{3,}$"));
    QStringList names;
    for (const Subject& s : SUBJECTS) {
        // Subject names are collected here, before the phrases are checked against them below.
        names.append(s.name);
        for (const QString& w : s.words)
            QVERIFY2(word.match(w).hasMatch(), qPrintable(s.name + ": " + w));
    }
    for (const SubjectPhrase& p : PHRASES) {
        // A phrase adds to a subject by name, so a misspelt name here would not reach the
        // subject's own word list.
        QVERIFY2(names.contains(p.subject), qPrintable(p.subject));
        // Phrases may hold spaces and hyphens, so they are held to lower case and not to the
        // letters-only pattern.
        QCOMPARE(p.phrase, p.phrase.toLower());
    }
    // A stop word outside the pattern could not equal a split word, and so would exclude nothing.
    for (const QString& w : STOPWORDS)
        QVERIFY2(word.match(w).hasMatch(), qPrintable(w));
}

void TestSubject::guesses_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<Learned>("learned");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("confidence");

    // An empty map for the rows that test the built-in vocabulary alone.
    const Learned none;
    QTest::newRow("nothing at all") << ""
                                    << ""
                                    << "" << none << "Unsorted"
                                    << "none";
    // Two different words at 4 points each make 8 with no rival, which is enough for "high".
    QTest::newRow("file name: biology and cells, 4 each") << "Biology_F4_Cells.pdf"
                                                          << ""
                                                          << "" << none << "Biology"
                                                          << "high";
    QTest::newRow("file name in capitals") << "BIOLOGY-F4-CELLS.PDF"
                                           << ""
                                           << "" << none << "Biology"
                                           << "high";
    // Sejarah and kerajaan both appear twice but count once each. The other different words carry
    // the subject past the floor without help from the name or title.
    QTest::newRow("body decides when the name says nothing")
        << "revision.pdf"
        << ""
        << "Sejarah: kerajaan dan kesultanan. Warisan sultan, heritage, kerajaan, sejarah." << none
        << "History"
        << "high";
    // One body word is worth 1 point, below the floor of 3. The next row puts the same word in the
    // title, where its 3 points are just enough.
    QTest::newRow("one mention of energy is not physics") << "notes.pdf"
                                                          << ""
                                                          << "Energy is used every day." << none << "Unsorted"
                                                          << "none";
    QTest::newRow("a title of Energy is") << "notes.pdf"
                                          << "Energy"
                                          << "" << none << "Physics"
                                          << "low";
    // Seven repeats are still one word in one source, so the score is 1 and not 7.
    QTest::newRow("repeats count once per source")
        << "notes.pdf"
        << ""
        << "cell cell cell cell cell cell cell" << none << "Unsorted"
        << "none";
    QTest::newRow("title and body reach the floor exactly") << "notes.pdf"
                                                            << "Cells"
                                                            << "" << none << "Biology"
                                                            << "low";
    // Biology gets 3 from the title and 1 each for enzyme, protein and blood, making 6. Chemistry
    // gets 4 from the file name. Biology wins, but a lead of 2 is too small for "high".
    QTest::newRow("6 against 4 is not clear") << "chemistry.pdf"
                                              << "Cells"
                                              << "enzyme, protein and blood" << none << "Biology"
                                              << "low";
    // Biology gets 4 from the file name and 3 from the title, making 7 against 4 for chemistry.
    // With the row above, this fixes the smallest clear lead over a rival on 4.
    QTest::newRow("7 against 4 is clear") << "biology_chemistry.pdf"
                                          << "Cells"
                                          << "" << none << "Biology"
                                          << "high";
    // Both subjects have 4 points, so the order of the words in the file name decides. The next
    // row swaps the words and expects the other subject, which rules out a fixed order of subjects
    // as the tie-breaker here.
    QTest::newRow("ties keep the first to score: physics") << "physics_and_biology.pdf"
                                                           << ""
                                                           << "" << none << "Physics"
                                                           << "low";
    QTest::newRow("ties keep the first to score: biology") << "biology_and_physics.pdf"
                                                           << ""
                                                           << "" << none << "Biology"
                                                           << "low";
    // A single word scores for two subjects at the same moment, so word order cannot separate
    // them. The order of the subject list then does.
    QTest::newRow("a shared word counts for both, in subject order") << "tumbuhan.pdf"
                                                                     << ""
                                                                     << "" << none << "Biology"
                                                                     << "low";
    QTest::newRow("stop words are no evidence")
        << "borang.pdf"
        << "Nama Kelas Tarikh"
        << "Soalan jawapan markah jumlah sekolah murid kerja" << none << "Unsorted"
        << "none";
    // The score is 4 + 3 = 7 with no rival, yet the guess stays "low": the same word seen in two
    // places is still one piece of evidence.
    QTest::newRow("one word in the name and the title is not clear") << "reflection.pdf"
                                                                     << "Reflection Sheet"
                                                                     << "" << none << "Physics"
                                                                     << "low";
    // Even 4 + 3 + 1 = 8 points do not make a single word clear.
    QTest::newRow("one word in every source is not clear") << "energy.pdf"
                                                           << "Energy"
                                                           << "Energy transfer" << none << "Physics"
                                                           << "low";
    QTest::newRow("one phrase in the name and the title is not clear")
        << "index_number.pdf"
        << "Index Number"
        << "" << none << "Additional Mathematics"
        << "low";
    // The title gives both a single word and a phrase, and these count as two separate pieces of
    // evidence, so "high" is reached.
    QTest::newRow("a word and a phrase are two") << "latihan.pdf"
                                                 << "Gunung berapi"
                                                 << "" << none << "Geography"
                                                 << "high";
    QTest::newRow("phrase in the file name") << "Ordered_Pairs.pdf"
                                             << ""
                                             << "" << none << "Mathematics"
                                             << "high";
    QTest::newRow("phrases in the body add to their subject")
        << "latihan.pdf"
        << ""
        << "Gunung berapi dan gempa bumi di kawasan luar bandar." << none << "Geography"
        << "high";
    QTest::newRow("hyphenated phrase in the title") << "latihan.pdf"
                                                    << "One-to-one and many-to-one"
                                                    << "" << none << "Mathematics"
                                                    << "high";
    // Two learned words at 6 points each make 12. The category is a key of the learned map and
    // need not be a built-in subject.
    QTest::newRow("learned words, 6 each") << "Bab 5 Sains.pdf"
                                           << ""
                                           << "" << Learned{{"Sains", {"bab", "sains"}}} << "Sains"
                                           << "high";
    // Learned words are looked for as parts of the text, not as whole words. Both are found here
    // although the name runs words together.
    QTest::newRow("learned words match inside longer words")
        << "KerjaRumah_SainsFizik.pdf"
        << ""
        << "" << Learned{{"Sains", {"sains", "rumah"}}} << "Sains"
        << "high";
    QTest::newRow("learned words are looked for in the title too")
        << "scan.pdf"
        << "Latihan Sains"
        << "" << Learned{{"Sains", {"latihan", "sains"}}} << "Sains"
        << "high";
    QTest::newRow("one learned word is not clear") << "scan.pdf"
                                                   << "Latihan Sains"
                                                   << "" << Learned{{"Sains", {"sains"}}} << "Sains"
                                                   << "low";
    // Only bab is found, giving Sains 6 points against 4 for Biology from Cells. One learned word
    // beats one file name word, but neither the lead nor the evidence is enough for "high".
    QTest::newRow("learned words outrank the vocabulary")
        << "Bab 2 Cells.pdf"
        << ""
        << "" << Learned{{"Sains", {"bab", "sains"}}} << "Sains"
        << "low";
    // The learned 6 points and the built-in 4 for Cells go to the same subject, making 10 from two
    // different words.
    QTest::newRow("learned words add to a built-in subject")
        << "Bab 2 Cells.pdf"
        << ""
        << "" << Learned{{"Biology", {"bab"}}} << "Biology"
        << "high";
    // The word stands twice in the body and nowhere else, so the learned list must add nothing.
    QTest::newRow("learned words never read the body")
        << "x.pdf"
        << ""
        << "sains sains" << Learned{{"Sains", {"sains"}}} << "Unsorted"
        << "none";
    QTest::newRow("a blank learned word matches nothing") << "x.pdf"
                                                          << ""
                                                          << "" << Learned{{"Junk", {"", " "}}} << "Unsorted"
                                                          << "none";
    QTest::newRow("a learned category may be any name")
        << "Kelas Tambahan Cikgu Aminah.pdf"
        << ""
        << "" << Learned{{"Tuisyen", {"aminah", "tambahan"}}} << "Tuisyen"
        << "high";
}

void TestSubject::guesses() {
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(Learned, learned);
    // One call per row. QTEST compares a result with the named column and leaves the function on a
    // mismatch, so a wrong subject is reported before the confidence is looked at.
    const SubjectGuess guess = categorise(fileName, title, body, learned);
    QTEST(guess.subject, "subject");
    QTEST(guess.confidence, "confidence");
}

// These rows carry no title and no learned words. Any subject must come from the file name and
// body, or from the language of a long enough body.
void TestSubject::comprehensionFallback_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("confidence");

    QTest::newRow("200 English words") << "paper2.pdf" << prose(ENGLISH_PASSAGE, 200) << "English"
                                       << "low";
    QTest::newRow("150 Malay words") << "latihan.pdf" << prose(MALAY_PASSAGE, 150) << "Bahasa Melayu"
                                     << "low";
    // This row and the next differ by one word and fix the limit: 119 words file nothing, 120 name
    // the language.
    QTest::newRow("119 words are too few") << "paper2.pdf" << prose(ENGLISH_PASSAGE, 119) << "Unsorted"
                                           << "none";
    QTest::newRow("120 words are enough") << "paper2.pdf" << prose(ENGLISH_PASSAGE, 120) << "English"
                                          << "low";
    // River and weather give Geography 2 points, one short of the floor, so the language of the
    // prose decides.
    QTest::newRow("a weak subject below the floor gives way")
        << "paper2.pdf" << prose(ENGLISH_PASSAGE, 200) + " river and weather"
        << "English"
        << "low";
    // Climate is the third point. Geography reaches the floor and is kept, although the body is
    // long enough for the fallback.
    QTest::newRow("a subject at the floor keeps it")
        << "notes.pdf" << prose(ENGLISH_PASSAGE, 200) + " river weather climate"
        << "Geography"
        << "low";
    // The 200 words are well past the length limit, but half are English and half Malay, so
    // neither language is chosen.
    QTest::newRow("mixed prose files nothing")
        << "paper2.pdf" << prose(ENGLISH_PASSAGE, 100) + " " + prose(MALAY_PASSAGE, 100) << "Unsorted"
        << "none";
}

void TestSubject::comprehensionFallback() {
    QFETCH(QString, fileName);
    QFETCH(QString, body);
    const SubjectGuess guess = categorise(fileName, QString(), body, {});
    QTEST(guess.subject, "subject");
    QTEST(guess.confidence, "confidence");
}

void TestSubject::bodyIsReadToSixThousandCharacters() {
    // Three body words at 1 point each, exactly the floor. Losing even one of them to the cut
    // turns the guess into Unsorted. With its spaces the string is 23 characters long.
    const QString words = QStringLiteral(" mitosis meiosis enzyme");
    // 5,970 dots and 23 characters make 5,993, so all three words are read. With 6,000 dots in the
    // next line they start beyond the limit.
    QCOMPARE(categorise("x.pdf", {}, QString(5970, QLatin1Char('.')) + words, {}).subject, "Biology");
    QCOMPARE(categorise("x.pdf", {}, QString(6000, QLatin1Char('.')) + words, {}).subject, "Unsorted");
    // Characters are code points: 2,990 emoji take 5,980 UTF-16 units but are only 2,990 characters.
    QString emoji;
    for (int i = 0; i < 2990; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
    // Together 3,013 characters but 6,003 UTF-16 units. A cut at 6,000 units would shorten enzyme
    // to enz, leaving 2 points and no subject.
    QCOMPARE(categorise("x.pdf", {}, emoji + words, {}).subject, "Biology");
}

QTEST_GUILESS_MAIN(TestSubject)
#include "test_subject.moc"
