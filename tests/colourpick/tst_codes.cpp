// Colour codes, the HSV conversion, the recent-colour list and where the picker is placed.
#include "colourpick/colour_code.h"
#include "colourpick/picker_placement.h"
#include "colourpick/recent_colours.h"

#include <QTest>

using namespace wn;

// Tests the parts of the picker that need no widgets: plain functions that take values and return
// values. Every expected number can therefore be worked out by hand from its row.
class CodesTest : public QObject {
    Q_OBJECT
  private slots:
    void normalisesTypedCodes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: not a colour
        // Each digit is written twice, F0A becoming ff00aa, and the result is in lower case with a
        // hash.
        QTest::newRow("three digits doubled") << "F0A"
                                              << "#ff00aa";
        QTest::newRow("hash and six, spaces around") << "  #ABCdef "
                                                     << "#abcdef";
        QTest::newRow("six without hash") << "123456"
                                          << "#123456";
        QTest::newRow("hash and five digits") << "#ff00a"
                                              << "";
        QTest::newRow("four digits") << "abcd"
                                     << "";
        QTest::newRow("not hexadecimal") << "#ggg"
                                         << "";
        QTest::newRow("two hashes") << "##fff"
                                    << "";
        // Spaces are removed at the ends but not inside, so this is no colour.
        QTest::newRow("space inside") << "#ff 00aa"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normalisesTypedCodes() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // A refused code comes back as an empty optional, which is turned into an empty string to
        // match the column.
        QCOMPARE(normaliseHex(typed).value_or(QString()), expected);
    }

    void convertsBetweenHsvAndCodes_data() {
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("code");
        QTest::newRow("red") << 0.0 << 1.0 << 1.0 << "#ff0000";
        QTest::newRow("green") << 120.0 << 1.0 << 1.0 << "#00ff00";
        QTest::newRow("blue") << 240.0 << 1.0 << 1.0 << "#0000ff";
        QTest::newRow("black") << 0.0 << 0.0 << 0.0 << "#000000";
        QTest::newRow("white") << 0.0 << 0.0 << 1.0 << "#ffffff";
        // The largest channel is 0.8 × 255 = 204 (cc) and the smallest half of that, 102 (66). Hue
        // 210 lies halfway between cyan and blue, so green is midway at 153 (99).
        QTest::newRow("muted blue, rounded channels") << 210.0 << 0.5 << 0.8 << "#6699cc";
        QTest::newRow("ff00aa") << 320.0 << 1.0 << 1.0 << "#ff00aa";
    }
    void convertsBetweenHsvAndCodes() {
        QFETCH(double, h);
        QFETCH(double, s);
        QFETCH(double, v);
        QFETCH(QString, code);
        QCOMPARE(hexFromHsv({h, s, v}), code);
        // The way back is checked through the code: after a second conversion it must be exactly
        // the same, while the HSV numbers may differ slightly.
        const Hsv back = hsvFromHex(code);
        QCOMPARE(hexFromHsv(back), code);
        // Black and white have no hue to recover, so it is compared only for real colours.
        if (s > 0 && v > 0) QVERIFY(qAbs(back.h - h) < 0.5);
        QVERIFY(qAbs(back.s - s) < 0.01 && qAbs(back.v - v) < 0.01);
    }

    void recentColoursMoveToTheFrontAndKeepEight() {
        QStringList list;
        // Leaves #000008 at the front and #000001 at the end.
        for (int i = 1; i <= 8; ++i)
            list = withRecentColour(list, QStringLiteral("#00000%1").arg(i));
        QCOMPARE(list.first(), QStringLiteral("#000008"));
        QCOMPARE(list.size(), RECENT_CAP);
        // A colour already in the list is moved, not added, so nothing is pushed out.
        list = withRecentColour(list, QStringLiteral("#000003"));
        QCOMPARE(list.size(), 8);
        QCOMPARE(list.first(), QStringLiteral("#000003"));
        QCOMPARE(list.count(QStringLiteral("#000003")), 1);
        list = withRecentColour(list, QStringLiteral("#000009"));
        QCOMPARE(list.size(), 8);
        QVERIFY(!list.contains(QStringLiteral("#000001"))); // the oldest went
        QCOMPARE(list.first(), QStringLiteral("#000009"));
    }

    void placesThePickerBesideItsAnchor_data() {
        QTest::addColumn<QRect>("anchor"); // null: no anchor
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        // With a picker of 236 by 300, the anchor's middle is 415 and 415 - 118 = 297. The top is
        // 500 - 300 - 10 = 190, leaving a gap of 10.
        QTest::newRow("above, centred") << QRect(400, 500, 30, 30) << QSize(1000, 800) << QPoint(297, 190);
        QTest::newRow("too near the top: below")
            << QRect(400, 100, 30, 30) << QSize(1000, 800) << QPoint(297, 140);
        // There is no room above, and below would start at 510. The limit is 560 - 300 - 8 = 252,
        // so the picker overlaps its anchor.
        QTest::newRow("below but not past the bottom")
            << QRect(400, 200, 30, 300) << QSize(1000, 560) << QPoint(297, 252);
        QTest::newRow("held off the left edge")
            << QRect(0, 500, 30, 30) << QSize(1000, 800) << QPoint(8, 190);
        // Centring would give 872, held to 1000 - 236 - 8 = 756.
        QTest::newRow("held off the right edge")
            << QRect(980, 500, 20, 20) << QSize(1000, 800) << QPoint(756, 190);
        // The window is shorter than the picker, so the bottom limit is negative. The top margin
        // of 8 has the last word.
        QTest::newRow("never above the top margin")
            << QRect(400, 10, 30, 30) << QSize(1000, 200) << QPoint(297, 8);
        QTest::newRow("no anchor: centred") << QRect() << QSize(1000, 800) << QPoint(382, 250);
    }
    void placesThePickerBesideItsAnchor() {
        QFETCH(QRect, anchor);
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        // A default QRect is null and stands for a missing anchor in the table.
        const std::optional<QRect> a = anchor.isNull() ? std::nullopt : std::optional<QRect>(anchor);
        QCOMPARE(placePicker(window, a, QSize(236, 300)), expected);
    }
};

// QRect, QSize and QPoint belong to Qt Core, so no GUI application is needed.
QTEST_GUILESS_MAIN(CodesTest)
#include "tst_codes.moc"
