// Where the keys move the focus in an open list, and which side of its button a list opens on.
#include "dropdown/menu_keys.h"
#include "dropdown/menu_placement.h"

#include <QTest>

using namespace wn;

// Checks the list's key and placement arithmetic on plain values, without opening a window. Each
// test has a _data slot that Qt Test runs first to fill a table; the test body then runs once per
// row and fetches the columns by name, so names and types must agree in both. The lists that the
// rows index into stand in the test bodies, so a change there shifts what the rows mean.
class MenuKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void stepsAmongEnabledItems_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");
        // Rows: 0 heading, 1 option, 2 option, 3 disabled, 4 option.
        QTest::newRow("down to the next") << 1 << 1 << 2;
        QTest::newRow("down past a disabled one") << 2 << 1 << 4;
        QTest::newRow("down stops at the end") << 4 << 1 << 4;
        QTest::newRow("up past a disabled one") << 4 << -1 << 2;
        QTest::newRow("up stops at the first item") << 1 << -1 << 1;
        // From -1 a step down lands on row 1, because heading row 0 is not enabled; a step up
        // comes in from the far end, at row 4.
        QTest::newRow("nothing focused, down") << -1 << 1 << 1;
        QTest::newRow("nothing focused, up") << -1 << -1 << 4;
    }
    void stepsAmongEnabledItems() {
        QFETCH(int, from);
        QFETCH(int, step);
        QFETCH(int, expected);
        const QVector<bool> enabled = {false, true, true, false, true};
        QCOMPARE(stepEnabled(enabled, from, step), expected);
        QCOMPARE(firstEnabled(enabled), 1);
        QCOMPARE(lastEnabled(enabled), 4);
    }

    void typeAheadJumpsToTheNextMatch_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("after Sans comes Serif") << 0 << "s" << 1;
        // From Serif (1) the next s is Script (2), which is disabled, so the search goes on past
        // mono to Slab (4).
        QTest::newRow("disabled Script is passed over") << 1 << "s" << 4;
        QTest::newRow("from the last match back to the first") << 4 << "s" << 0;
        QTest::newRow("capital letter matches too") << 0 << "M" << 3;
        QTest::newRow("no match") << 0 << "z" << -1;
        // The search comes full circle to its starting row, so a lone match gives 3 and not -1.
        QTest::newRow("only match is the focused one") << 3 << "m" << 3;
    }
    void typeAheadJumpsToTheNextMatch() {
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        const QStringList texts = {"Sans", "Serif", "Script", "mono", "Slab"};
        const QVector<bool> enabled = {true, true, false, true, true};
        QCOMPARE(typeAheadTarget(texts, enabled, from, typed[0]), expected);
    }

    void opensUpwardOnlyWhenThereIsRoomAbove_data() {
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("full");
        QTest::addColumn<bool>("upward");
        QTest::newRow("room below") << 300 << 400 << 200 << false;
        QTest::newRow("no room below, room above") << 100 << 400 << 200 << true;
        QTest::newRow("no room either way stays down") << 100 << 150 << 200 << false;
        QTest::newRow("just enough below (height + 12)") << 212 << 400 << 200 << false;
        QTest::newRow("tall list needs only 280 below") << 280 << 600 << 900 << false;
        QTest::newRow("tall list, 279 below") << 279 << 600 << 900 << true;
        // The list needs 200 + 12 = 212; exactly that much is enough below but not above, where
        // 213 would be the least.
        QTest::newRow("above must be more than needed") << 100 << 212 << 200 << false;
    }
    void opensUpwardOnlyWhenThereIsRoomAbove() {
        QFETCH(int, below);
        QFETCH(int, above);
        QFETCH(int, full);
        QFETCH(bool, upward);
        QCOMPARE(opensUpward(below, above, full), upward);
    }
};

QTEST_GUILESS_MAIN(MenuKeysTest)
#include "tst_menu_keys.moc"
