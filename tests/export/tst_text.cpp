// Which characters the finished file can hold, and how answers break into lines.
#include "export/characters.h"
#include "export/font_files.h"
#include "export/wrap.h"

#include <QtTest>

using namespace wn;

// Qt Test runs each private slot as a test. A slot whose name ends in _data first fills a table,
// and its namesake then runs once per row, fetching columns by name. The tables check character
// classes, characters that cannot be drawn, and line breaking.
class TestText : public QObject {
    Q_OBJECT
  private slots:
    void cjk_data();
    void cjk();
    void unsupported_data();
    void unsupported();
    void wrapping_data();
    void wrapping();
    void cjkBreaksPerCharacterWithinWidth();
};

void TestText::cjk_data() {
    QTest::addColumn<uint>("code");
    QTest::addColumn<bool>("expected");
    QTest::newRow("ideograph") << 0x4F60u << true;
    // This row and the next pin a boundary: 0x2E80 counts as CJK and 0x2E7F does not. The 0xFF65
    // and 0xFF66 rows do the same at the upper end of the half-width forms.
    QTest::newRow("radical, first") << 0x2E80u << true;
    QTest::newRow("before radicals") << 0x2E7Fu << false;
    QTest::newRow("ideographic full stop") << 0x3002u << true;
    QTest::newRow("hiragana") << 0x3042u << true;
    QTest::newRow("hangul syllable") << 0xAC00u << true;
    QTest::newRow("after hangul") << 0xD7B0u << false;
    QTest::newRow("compatibility ideograph") << 0xF900u << true;
    QTest::newRow("full-width A") << 0xFF21u << true;
    QTest::newRow("half-width katakana end") << 0xFF65u << true;
    QTest::newRow("half-width katakana beyond") << 0xFF66u << false;
    QTest::newRow("latin") << uint('a') << false;
}

void TestText::cjk() {
    QFETCH(uint, code);
    QFETCH(bool, expected);
    QCOMPARE(isCJK(char32_t(code)), expected);
    const char32_t c = code;
    // "abc " holds no CJK, so hasCJK must agree with isCJK on the one added character. The length
    // 1 is needed because c is a single value with no terminating zero.
    QCOMPARE(hasCJK(QStringLiteral("abc ") + QString::fromUcs4(&c, 1)), expected);
}

void TestText::unsupported_data() {
    // Each entry is one answer, drawn in one face: the CJK face when it holds a CJK character, else a
    // standard face.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("English, Malay, curly quotes")
        << QStringList{"Saya “suka” café — 5 € … ™ Ÿ"} << QStringList();
    QTest::newRow("Chinese") << QStringList{"你好 world"} << QStringList();
    QTest::newRow("kana and full-width forms") << QStringList{"ひらがな カタカナ ＡＢ。"} << QStringList();
    // The face is chosen per answer, so α passes here beside 角 but is reported in the next row,
    // where no CJK character brings in the Chinese face.
    QTest::newRow("Greek in a Chinese answer is in its face") << QStringList{"角 α"} << QStringList();
    QTest::newRow("Greek in a Latin answer") << QStringList{"angle α"} << QStringList{"α"};
    QTest::newRow("Korean, which the Chinese face lacks")
        << QStringList{"안녕 你好", "한"} << QStringList{"안", "녕", "한"};
    // "Škoda" alone passes in a standard face. The second answer holds 你好, so its Š is looked up
    // in the Chinese face and reported.
    QTest::newRow("Š is WinAnsi but not in the Chinese face")
        << QStringList{"Škoda", "你好 Škoda"} << QStringList{"Š"};
    // The word yields ண, க, ், க, ம, ். Repeats are dropped, as is the second வ, which leaves five
    // entries in order of first appearance.
    QTest::newRow("Tamil, each once, in order")
        << QStringList{"வ a ணக்கம் வ"} << QStringList{"வ", "ண", "க", "்", "ம"};
    // 😀 takes two UTF-16 units in a QString, so the text must be read by code point or the two
    // halves would be listed separately.
    QTest::newRow("emoji as one character") << QStringList{"ok 😀 and 😀", "☺"} << QStringList{"😀", "☺"};
    QTest::newRow("tab and line breaks are layout")
        << QStringList{"a\tb\r\nc\rd\ne", "你\t好\n世界"} << QStringList();
    QTest::newRow("C0 controls and delete")
        << QStringList{"a\u0001b\u001Fc\u007F\u000B"} << QStringList{"\u0001", "\u001F", "\u007F", "\u000B"};
    QTest::newRow("control in a Chinese answer") << QStringList{"你\u0001好"} << QStringList{"\u0001"};
    QTest::newRow("C1 controls are not WinAnsi") << QStringList{"a\u0081b"} << QStringList{"\u0081"};
}

void TestText::unsupported() {
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expected);
    QCOMPARE(unsupportedCharacters(answers), expected);
}

void TestText::wrapping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("expected");
    // Declared double because a row's values must match the column type exactly. At 1000 points
    // these short texts break only at paragraph ends.
    const double wide = 1000;
    QTest::newRow("runs of white space become one space")
        << QStringLiteral("a  b\t c") << wide << QStringList{"a b c"};
    QTest::newRow("empty paragraph kept")
        << QStringLiteral("one\n\ntwo") << wide << QStringList{"one", "", "two"};
    // "\r\n" is one break and the lone "\r" another, so the spaces between them form one blank
    // paragraph, kept as an empty line.
    QTest::newRow("blank paragraph kept")
        << QStringLiteral("one\r\n   \rtwo") << wide << QStringList{"one", "", "two"};
    // A word wider than the limit is not split: it overflows on a line of its own, and its
    // neighbours do not join it.
    QTest::newRow("over-long word alone") << QStringLiteral("Hi Pneumonoultramicroscopic yes") << 60.0
                                          << QStringList{"Hi", "Pneumonoultramicroscopic", "yes"};
    QTest::newRow("words fill lines")
        << QStringLiteral("aa bb cc dd") << 30.0 << QStringList{"aa bb", "cc dd"};
}

void TestText::wrapping() {
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, expected);
    // Helvetica at 10: "aa bb" is 25.56 points wide, "aa bb cc" 39.46.
    QCOMPARE(wrapToWidth(text, PdfFont::standard(QStringLiteral("Helvetica")), 10, width), expected);
}

void TestText::cjkBreaksPerCharacterWithinWidth() {
    const PdfFont face = PdfFont::fromFile(cjkFontFile().bytes);
    const QString text = QStringLiteral("你好世界这是测试 hello");
    const QStringList lines = wrapToWidth(text, face, 12, 40);
    // Joining with no separator must give the text back, so a break may not drop or double any
    // character, not even the space before "hello".
    QCOMPARE(lines.join(QString()), text);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.first(), QStringLiteral("你好世")); // three ideographs of 12 points fit in 40
    // A line of one character is exempt from the limit, since it cannot be broken further.
    for (const QString& line : lines)
        QVERIFY2(line.size() == 1 || face.width(line, 12) <= 40, qPrintable(line));
}

// Runs the tests under QCoreApplication, so no display is needed. The .moc include has to follow
// the class because it defines members of it.
QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
