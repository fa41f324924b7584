// The words a document filed by hand teaches its category.
#include "categorise/learning.h"

#include <QtTest>

using namespace wn;

class TestLearning : public QObject {
    Q_OBJECT
  private slots:
    void learnableTokens_data();
    void learnableTokens();
};

void TestLearning::learnableTokens_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tokens");

    // The words come out in lower case; the digit and the extension are dropped.
    QTest::newRow("new words of the name") << "Bab 3 Sains.pdf"
                                           << "" << QStringList{"bab", "sains"};
    // Only "Kertas2" yields a word, and the digit after it is cut off. The other words of the name
    // are ones the filter holds back.
    QTest::newRow("vocabulary, format and stop words teach nothing") << "Biology_final_copy_Kertas2_NAMA.pdf"
                                                                     << "" << QStringList{"kertas"};
    // The hyphen splits the name into two words. The title repeats both, so it adds only "empat",
    // and the order of first appearance is kept.
    QTest::newRow("the title follows the name, each word once")
        << "Sains-Tingkatan.pdf"
        << "Sains Tingkatan Empat" << QStringList{"sains", "tingkatan", "empat"};
    // Only the last dot starts the extension; the one after "kssm" is an ordinary separator.
    QTest::newRow("dots and hyphens separate words") << "kssm.tingkatan-dua.docx"
                                                     << "" << QStringList{"kssm", "tingkatan", "dua"};
    QTest::newRow("accented letters belong to words")
        << QString::fromUtf8("Révision_Économie.pdf") << ""
        << QStringList{QString::fromUtf8("révision"), QString::fromUtf8("économie")};
    // "Ex" and "ab" have two letters and "Q2" has one, so neither name nor title gives a word.
    QTest::newRow("fewer than three letters are no word") << "Ex 1 ab.pdf"
                                                          << "Q2" << QStringList{};
    // The first "pdf" and "scan" are not part of the extension, yet they are held back as format
    // words, leaving "notes".
    QTest::newRow("only the extension is dropped from the name") << "pdf notes.scan.pdf"
                                                                 << "" << QStringList{"notes"};
    // Ten words qualify; the first eight are kept, and "india" and "juliet" are cut.
    QTest::newRow("at most eight") << "alpha bravo charlie delta echo foxtrot golf hotel india juliet.pdf"
                                   << "" << QStringList{"alpha", "bravo",   "charlie", "delta",
                                                        "echo",  "foxtrot", "golf",    "hotel"};
    QTest::newRow("nothing to learn") << ""
                                      << "" << QStringList{};
}

void TestLearning::learnableTokens() {
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    // The prefix reaches the free function, which the slot of the same name would otherwise hide.
    QTEST(wn::learnableTokens(fileName, title), "tokens");
}

QTEST_GUILESS_MAIN(TestLearning)
#include "test_learning.moc"
