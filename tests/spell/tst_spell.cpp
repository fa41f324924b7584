// Which words of an answer are marked, the replacements offered, and the cost of re-checking an answer.
#include "spell/spellchecker.h"

#include <QtTest>

using namespace wn;

namespace {

// The marked words of `text` as "word@start", so a test shows both what was marked and where.
QStringList marked(const QString& text) {
    QStringList out;
    // start and length count UTF-16 units of the text, which is what mid() takes, so
    // text.mid(start, length) is the marked word itself.
    for (const WordSpan& w : SpellChecker::shared().misspelt(text))
        out.append(QStringLiteral("%1@%2").arg(text.mid(w.start, w.length)).arg(w.start));
    return out;
}

} // namespace

class TestSpell : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs this first and skips every other test when it fails, so a machine without the
    // dictionary reports one clear cause.
    void initTestCase() {
        QVERIFY2(SpellChecker::shared().available(), "the en_GB dictionary is not installed");
    }

    void marksMisspeltWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("misspelt") << "I recieve it." << QStringList{"recieve@2"};
        QTest::newRow("each place") << "recieve, then recieve" << QStringList{"recieve@0", "recieve@14"};
        QTest::newRow("British") << "Receive the colour and organise it." << QStringList{};
        QTest::newRow("title case is no acronym") << "Recieve it" << QStringList{"Recieve@0"};
        QTest::newRow("one capital is no acronym") << "I'ev" << QStringList{"I'ev@0"};
        // RECIEVE is misspelt yet unmarked: a word all in capitals is left alone, and a trailing
        // 's does not end that exemption.
        QTest::newRow("acronyms") << "NASA and NASA's data, ASEAN, RECIEVE" << QStringList{};
        QTest::newRow("numbers") << "the 3rd of 12 items, 2b or 4x4, 1957" << QStringList{};
        QTest::newRow("single letters") << "x marks the spot, q and z" << QStringList{};
        // Offsets stay those of the whole text after a split: "an e-mail, a well-" is 18 units
        // long, so the second half is reported at 18.
        QTest::newRow("hyphens split") << "an e-mail, a well-knwon fact" << QStringList{"knwon@18"};
        QTest::newRow("inner apostrophes") << "don't, don’t, won’t, they'll" << QStringList{};
        QTest::newRow("quotes are not apostrophes") << "'colour' ‘recieve’" << QStringList{"recieve@10"};
        // The accents are combining marks after a plain letter, so the word must match its
        // dictionary form without being cut at the mark.
        QTest::newRow("decomposed accent") << QStringLiteral("a nai\u0308ve cafe\u0301") << QStringList{};
        // The misspelt parts inside the four addresses stay unmarked; the last word, outside them,
        // shows that checking resumes after an address.
        QTest::newRow("addresses")
            << "see www.exampel.com, https://wrogn.org/recieve, mial@exampel.my or exampel.com/pg recieve"
            << QStringList{"recieve@82"};
        QTest::newRow("CJK beside Latin") << "中文recieve 日本語 한국어" << QStringList{"recieve@2"};
        QTest::newRow("Malay")
            << "Saya pergi ke sekolah dengan bas setiap pagi. Mereka belajar sains di kelas."
            << QStringList{};
        // The Tamil word is five units and the Jawi word four; with two spaces that puts the Latin
        // word at 11.
        QTest::newRow("other scripts left alone") << QStringLiteral("தமிழ் جاوي recieve") << QStringList{"recieve@11"};
        QTest::newRow("Malay reduplication") << "Murid-murid membaca buku di perpustakaan." << QStringList{};
    }
    void marksMisspeltWords() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(marked(text), expected);
    }

    void suggestsReplacements() {
        SpellChecker& spell = SpellChecker::shared();
        QVERIFY(spell.suggestions("recieve").contains("receive"));
        // A limit of one must keep the best guess, so this also fixes the order of the list.
        QCOMPARE(spell.suggestions("recieve", 1), QStringList{"receive"});
        QVERIFY(spell.suggestions("recieve", 2).size() <= 2);
        // Malay words come from the Indonesian dictionary's guesses.
        QVERIFY(spell.suggestions("sekolha").contains("sekolah"));
        // The apostrophe the student typed is kept.
        QVERIFY(spell.suggestions("could’nt").contains("couldn’t"));
        // A limit of zero gives an empty list, not an unlimited one.
        QCOMPARE(spell.suggestions("receive", 0), QStringList{});
    }
};

// The tests need no window system, so a core application is enough. The moc include must follow
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSpell)
#include "tst_spell.moc"
