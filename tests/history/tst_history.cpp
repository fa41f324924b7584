// Undo and redo over whole-page snapshots: limits, redo clearing, typing bursts and untouched snapshots.
#include "history/history.h"

#include <QtTest>

using namespace wn;

namespace {

// One page whose single answer reads `text`.
QVector<Page> pagesWith(const QString& text) {
    // The size and source index are the same in each call, so pages from this helper differ only
    // in their answer's text.
    Page page = makePdfPage(1, 595, 842, 0);
    PageObject answer;
    answer.id = QStringLiteral("a1");
    answer.type = QStringLiteral("text");
    answer.text = text;
    page.objects.append(answer);
    return {page};
}

// Needs at least one page with at least one object, since first() must not be called on an empty
// list.
QString textOf(const QVector<Page>& pages) {
    return pages.first().objects.first().text;
}

} // namespace

// The caller owns the present pages and hands them over with each call. capture stores the state
// before a change, while undo and redo return the state to show and keep the one passed in for the
// way back.
class TestHistory : public QObject {
    Q_OBJECT
  private slots:
    void undoAndRedoWalkTheSteps() {
        History h;
        int changes = 0;
        h.onChange = [&] { ++changes; };
        // With nothing to step to, undo and redo return an empty result and do not call onChange:
        // the count is still 2 after the two captures below.
        QVERIFY(!h.undo(pagesWith("x")));
        QVERIFY(!h.redo(pagesWith("x")));
        h.capture(pagesWith("one"));
        h.capture(pagesWith("two"));
        QCOMPARE(changes, 2);
        // "three" was never captured. It enters the history here as the present state, which is
        // how the second redo can return it.
        QCOMPARE(textOf(*h.undo(pagesWith("three"))), QStringLiteral("two"));
        QCOMPARE(textOf(*h.undo(pagesWith("two"))), QStringLiteral("one"));
        QVERIFY(!h.canUndo());
        QCOMPARE(textOf(*h.redo(pagesWith("one"))), QStringLiteral("two"));
        QCOMPARE(textOf(*h.redo(pagesWith("two"))), QStringLiteral("three"));
        QVERIFY(!h.canRedo());
        // Two captures, two undos and two redos each reported one change.
        QCOMPARE(changes, 6);
        // A new change after an undo forgets what could have been redone.
        h.undo(pagesWith("three"));
        QVERIFY(h.canRedo());
        h.capture(pagesWith("two"));
        QVERIFY(!h.canRedo());
        h.reset();
        QVERIFY(!h.canUndo() && !h.canRedo());
    }

    void keepsTheNewestSixty() {
        History h;
        // One capture more than the limit, so the oldest state, "1", is dropped.
        for (int i = 1; i <= History::LIMIT + 1; ++i)
            h.capture(pagesWith(QString::number(i)));
        QCOMPARE(h.undoSteps(), History::LIMIT);
        QVector<Page> present = pagesWith("now");
        // Each restored state becomes the present for the next undo. The loop ends when undo
        // returns nothing, leaving the oldest state kept, "2".
        while (const auto back = h.undo(present))
            present = *back;
        QCOMPARE(textOf(present), QStringLiteral("2"));
    }

    // A snapshot is the pages as they were, whatever happens to the document afterwards.
    void snapshotsAreUntouchedByLaterEdits() {
        History h;
        QVector<Page> pages = pagesWith("before");
        h.capture(pages);
        // Changes the document at three depths: a text, the list of objects and the list of pages.
        // A snapshot sharing any of these with the live document would fail one of the checks
        // below.
        pages[0].objects[0].text = QStringLiteral("after");
        pages[0].objects.append(pages[0].objects[0]);
        pages.append(makeTemplatePage(2, 595, 842));
        const QVector<Page> restored = *h.undo(pages);
        QCOMPARE(restored.size(), 1);
        QCOMPARE(restored[0].objects.size(), 1);
        QCOMPARE(textOf(restored), QStringLiteral("before"));
    }

    void typingBurstsAreOneStep_data() {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("steps");
        // The gaps are 300, 800 and 800. The whole burst lasts 1900, so the pause is measured from
        // the previous keystroke and not from the burst's start.
        QTest::newRow("one burst") << QList<qint64>{0, 300, 1100, 1900} << QStringList{"a", "a", "a", "a"}
                                   << 1;
        // The gap from 300 to 1201 is 901, long enough to begin a second step.
        QTest::newRow("a pause ends it") << QList<qint64>{0, 300, 1201} << QStringList{"a", "a", "a"} << 2;
        // The gaps are short, but moving from answer a to b starts a new step, which the second b
        // then joins.
        QTest::newRow("another answer") << QList<qint64>{0, 100, 200} << QStringList{"a", "b", "b"} << 2;
    }
    void typingBurstsAreOneStep() {
        QFETCH(QList<qint64>, times);
        QFETCH(QStringList, answers);
        QFETCH(int, steps);
        History h;
        for (int i = 0; i < times.size(); ++i)
            h.captureTyping(pagesWith(QString::number(i)), answers[i], times[i]);
        QCOMPARE(h.undoSteps(), steps);
    }

    // Any other change, or an undo, ends the burst: the next keystroke is a step of its own.
    void otherChangesEndABurst() {
        History h;
        h.captureTyping(pagesWith("t0"), QStringLiteral("a"), 0);
        h.capture(pagesWith("moved"));
        // Same answer and only 100 after the last keystroke, yet a third step, because the capture
        // between them closed the burst.
        h.captureTyping(pagesWith("t1"), QStringLiteral("a"), 100);
        QCOMPARE(h.undoSteps(), 3);
        h.undo(pagesWith("t2"));
        // The undo left two steps. This keystroke makes a third, whereas joining the old burst
        // would have left the count at 2.
        h.captureTyping(pagesWith("t3"), QStringLiteral("a"), 200);
        QCOMPARE(h.undoSteps(), 3);
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
