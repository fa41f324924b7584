// The figure shown while the speech model loads only moves forward and never claims to be done.
#include "transcribe/load_progress.h"

#include <QtTest>

class TestLoadProgress : public QObject {
    Q_OBJECT
  private slots:
    void showsRisingFigures_data();
    void showsRisingFigures();
};

using Update = QPair<QString, qint64>;

// Each update gives a file's bytes so far, not the bytes added.
void TestLoadProgress::showsRisingFigures_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QVector<Update>>("updates");
    QTest::addColumn<QVector<int>>("shown"); // -1: nothing shown for that update
    // b's 500 replaces its 250, so the sum is 600 and the figure 60. The last update reaches 1000
    // of 1000 but shows 99.
    QTest::newRow("files in turn, the sum over the total")
        << qint64(1000) << QVector<Update>{{"a", 0}, {"a", 100}, {"b", 250}, {"b", 500}, {"c", 400}}
        << QVector<int>{0, 10, 35, 60, 99};
    // 0.5 rounds up to 1, and 5050 of 10000, 50.5, to 51.
    QTest::newRow("a small file done at once moves the figure little")
        << qint64(10000) << QVector<Update>{{"config", 50}, {"weights", 5000}} << QVector<int>{1, 51};
    QTest::newRow("a file read again from its start does not pull the figure back")
        << qint64(1000) << QVector<Update>{{"a", 600}, {"a", 100}, {"a", 700}} << QVector<int>{60, -1, 70};
    // 10.1 and 10.4 both round to 10, so the second shows nothing; 10.6 gives 11.
    QTest::newRow("no new figure for the same rounded percentage")
        << qint64(1000) << QVector<Update>{{"a", 101}, {"a", 104}, {"a", 106}} << QVector<int>{10, -1, 11};
    // The third update is capped at 99 again, which is no new figure.
    QTest::newRow("more bytes than the total stop at 99")
        << qint64(100) << QVector<Update>{{"a", 98}, {"b", 50}, {"b", 60}} << QVector<int>{98, 99, -1};
}

void TestLoadProgress::showsRisingFigures() {
    QFETCH(qint64, total);
    QFETCH(QVector<Update>, updates);
    QFETCH(QVector<int>, shown);
    // The object remembers earlier figures, so each row needs its own.
    wn::LoadProgress progress(total);
    QVector<int> got;
    for (const Update& u : updates)
        got.append(progress.update(u.first, u.second).value_or(-1));
    QCOMPARE(got, shown);
}

QTEST_GUILESS_MAIN(TestLoadProgress)
#include "tst_load_progress.moc"
