// Counts derived from objects, and due-date wording.
#include "model/due.h"
#include "model/readers.h"

#include <QtTest>

using namespace wn;

// Two groups of checks share this class: totals worked out by walking a document's objects, and
// due dates tested against a fixed current time so that results do not depend on the day the tests
// run.
class TestReaders : public QObject {
    Q_OBJECT
  private slots:
    void countsComeFromObjects() {
        Document d = makeScanDocument("Quiz", "photo");
        Page& p = d.pages[0];
        // Text made only of spaces is not an answer, so answeredCount sees one answer although
        // there are two text objects.
        p.objects.append(makeTextObject(0, 0, 10, {11, "  "}));
        PageObject answer = makeTextObject(0, 0, 10, {11, "mitosis"});
        // wrongCount follows this verdict. The cross added below does not raise it to 2.
        answer.verdict = "wrong";
        p.objects.append(answer);
        p.objects.append(makeGradeObject(0, 0, "tick"));
        p.objects.append(makeGradeObject(0, 0, "half"));
        p.objects.append(makeGradeObject(0, 0, "cross"));
        p.objects.append(makeImageObject(0, 0, 5, 5, "picture"));
        d.source->assetId = "kept-copy";

        QCOMPARE(answeredCount(d), 1);
        QCOMPARE(wrongCount(d), 1);
        QCOMPARE(pageCount(d), 1);
        QCOMPARE(allObjects(d).size(), 6);
        // The tick earns 1, the half 0.5 and the cross 0, giving 1.5 out of 3.
        const GradeTally t = gradeTally(d);
        QCOMPARE(t.earned, 1.5);
        QCOMPARE(t.outOf, 3);
        QCOMPARE(t.marks, 3);
        // With no grade marks the total is 0, so a caller working out a percentage must allow for
        // that.
        QCOMPARE(gradeTally(makeBlankDocument()).outOf, 0);

        // Asset ids come from three places: the document's source, the scanned page and the image
        // object. They are sorted so the check does not depend on the order in which they were
        // found.
        QStringList ids = referencedAssetIds(d);
        ids.sort();
        QCOMPARE(ids, (QStringList{"kept-copy", "photo", "picture"}));
    }

    // Days are counted from 10 March 2026, negative once the date has passed. 1 April is 22 days
    // away: 21 to the end of March, plus one. Text that is not three usable numbers gives nothing,
    // even when it has three parts, as "next-week-soon" does.
    void daysUntilDue_data() {
        QTest::addColumn<QString>("dueOn");
        QTest::addColumn<int>("days"); // 999: nothing
        QTest::newRow("today") << "2026-03-10" << 0;
        QTest::newRow("tomorrow") << "2026-03-11" << 1;
        QTest::newRow("three days ago") << "2026-03-07" << -3;
        QTest::newRow("across a month") << "2026-04-01" << 22;
        QTest::newRow("empty") << "" << 999;
        QTest::newRow("zero part") << "2026-00-10" << 999;
        QTest::newRow("two parts") << "2026-03" << 999;
        QTest::newRow("words") << "next-week-soon" << 999;
    }
    void daysUntilDue() {
        QFETCH(QString, dueOn);
        QFETCH(int, days);
        // Late evening, so a time-of-day rounding mistake would show.
        const QDateTime now(QDate(2026, 3, 10), QTime(23, 30));
        // The wn:: prefix is needed because this slot has the same name and would otherwise hide
        // the function under test.
        QCOMPARE(wn::daysUntilDue(dueOn, now).value_or(999), days);
    }

    // Typed days in the stored form and in each locale's short form, read as the card reads stored ones.
    void readTypedDay_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("day"); // invalid: nothing
        const QLocale gb(QLocale::English, QLocale::UnitedKingdom),
            us(QLocale::English, QLocale::UnitedStates);
        const QDate dec17(2026, 12, 17);
        QTest::newRow("stored form") << gb << "2026-12-17" << dec17;
        QTest::newRow("stored form, spaced") << us << " 2026-12-17 " << dec17;
        QTest::newRow("stored form, one digit") << gb << "2026-3-4" << QDate(2026, 3, 4);
        // February 2026 has 28 days, so day 30 is two days past the end and becomes 2 March. A
        // zero month, by contrast, is refused.
        QTest::newRow("past the month's end rolls over") << gb << "2026-02-30" << QDate(2026, 3, 2);
        QTest::newRow("British") << gb << "17/12/2026" << dec17;
        QTest::newRow("British, dashes") << gb << "17-12-2026" << dec17;
        QTest::newRow("British, one digit") << gb << "4/3/2026" << QDate(2026, 3, 4);
        // A two-digit year is read as 20xx, so 26 means 2026. The order of day and month comes
        // from the locale, which is why this has the month first and the British rows have the day
        // first.
        QTest::newRow("American") << us << "12/17/26" << dec17;
        QTest::newRow("American, full year") << us << "12/17/2026" << dec17;
        QTest::newRow("German") << QLocale(QLocale::German) << "17.12.26" << dec17;
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch) << "17-12-2026" << dec17;
        QTest::newRow("Korean") << QLocale(QLocale::Korean) << "26. 12. 17." << dec17;
        QTest::newRow("month name") << QLocale::c() << "17 Dec 2026" << dec17;
        QTest::newRow("month name first") << us << "December 17, 2026" << dec17;
        QTest::newRow("words") << gb << "next week" << QDate();
        // A day and month without a year are not completed from the current year; the result is
        // nothing.
        QTest::newRow("two numbers") << gb << "17/12" << QDate();
        QTest::newRow("zero month") << gb << "17/0/2026" << QDate();
        QTest::newRow("empty") << gb << "" << QDate();
    }
    void readTypedDay() {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, day);
        // An invalid QDate stands for nothing on both sides, so rejected input compares equal to
        // the rows that expect none.
        QCOMPARE(wn::readTypedDay(typed, locale).value_or(QDate()), day);
    }

    void dueLabels_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("soon");
        const QLocale en(QLocale::English, QLocale::UnitedKingdom);
        // Must match the date in dueLabels below, as the expected weekday names are worked out
        // from it.
        const QDate today(2026, 3, 10);
        QTest::newRow("3 late") << -3 << "3 days late" << true << false;
        QTest::newRow("1 late") << -1 << "A day late" << true << false;
        QTest::newRow("today") << 0 << "Due today" << false << true;
        QTest::newRow("tomorrow") << 1 << "Due tomorrow" << false << true;
        QTest::newRow("2 days") << 2 << "Due " + en.dayName(today.addDays(2).dayOfWeek()) << false << true;
        QTest::newRow("5 days") << 5 << "Due " + en.dayName(today.addDays(5).dayOfWeek()) << false << false;
        // Seven days ahead falls on the same weekday as today, so a weekday name would be
        // ambiguous and the label gives the date instead.
        QTest::newRow("7 days") << 7 << "Due 17 Mar" << false << false;
    }
    void dueLabels() {
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(bool, late);
        QFETCH(bool, soon);
        const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
        Document d = makeBlankDocument();
        d.dueOn = now.date().addDays(offset).toString(Qt::ISODate);
        // The label is built from the summary and not the document, so summarise has to carry the
        // due date across. Soon covers today to two days ahead, and is already false at five; late
        // is true only for past dates.
        const auto label = dueLabel(summarise(d), now, QLocale(QLocale::English, QLocale::UnitedKingdom));
        QVERIFY(label);
        QCOMPARE(label->text, text);
        QCOMPARE(label->late, late);
        QCOMPARE(label->soon, soon);
    }

    void noLabelWhenHandedInOrUndated() {
        const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
        Document d = makeBlankDocument();
        QVERIFY(!dueLabel(summarise(d), now));
        d.dueOn = "2026-03-01";
        // The work is nine days overdue here, but being handed in removes the label altogether, in
        // other locales too.
        d.handedInAt = 1;
        QVERIFY(!dueLabel(summarise(d), now));
        QCOMPARE(dueLabel(summarise(d), now, QLocale(QLocale::Malay)).has_value(), false);
    }

    void weekdayFollowsTheLocale() {
        const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
        Document d = makeBlankDocument();
        d.dueOn = "2026-03-13";
        const QLocale ms(QLocale::Malay, QLocale::Malaysia);
        // 13 March 2026 is a Friday, day 5 when Monday is 1. Only the weekday is translated; the
        // word "Due" stays English.
        QCOMPARE(dueLabel(summarise(d), now, ms)->text, "Due " + ms.dayName(5));
    }
};

QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
