// A new notebook's title carries the date and time where the settings ask for them.
#include "importing/blank_storing.h"

#include <QtTest>

using namespace wn;

// Feeds stampTitle the title Notes with different pairs of date and time settings and compares the
// whole result, so the order, the single space between two stamps on one side and the dash between
// stamp and title are all pinned down. A stamp set to none leaves no separator behind.
class TestBlankStoring : public QObject {
    Q_OBJECT
  private slots:
    void stampingTitles_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("stamped");
        QTest::newRow("no stamps") << "none" << "none" << "Notes";
        QTest::newRow("date before") << "prefix" << "none" << "2026-03-07 — Notes";
        QTest::newRow("both before, the date first") << "prefix" << "prefix" << "2026-03-07 09:05 — Notes";
        QTest::newRow("both after, the date first") << "suffix" << "suffix" << "Notes — 2026-03-07 09:05";
        QTest::newRow("date before, time after") << "prefix" << "suffix" << "2026-03-07 — Notes — 09:05";
        QTest::newRow("time before, date after") << "suffix" << "prefix" << "09:05 — Notes — 2026-03-07";
    }
    void stampingTitles() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, stamped);
        decltype(Settings::documents) settings;
        settings.dateStamp = date;
        settings.timeStamp = time;
        // The clock is passed in, so the expected text is fixed. The 41 seconds must not show, and
        // hour 9 is padded to 09:05.
        const QDateTime now(QDate(2026, 3, 7), QTime(9, 5, 41));
        QCOMPARE(stampTitle(QStringLiteral("Notes"), settings, now), stamped);
    }
};

QTEST_MAIN(TestBlankStoring)
#include "tst_blank_storing.moc"
