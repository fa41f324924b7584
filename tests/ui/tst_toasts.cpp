/*
 * Drives ToastStack and UpdateBanner inside one shown window and checks which notifications stand,
 * in what order, and with which count, kind, timer and position. The window is shared by the
 * tests, so those that resize it put 1280 by 820 back, while init() and cleanup() give each data
 * row a stack of its own. A toast goes in two steps: it is first marked as leaving and deleted
 * later, which is why tests hold it in a QPointer and poll with QTRY_VERIFY for its end.
 */
#include "ui/toast_stack.h"
#include "ui/appearance.h"
#include "ui/update_banner.h"

#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

using namespace wn;

class TestToasts : public QObject {
    Q_OBJECT
    QWidget window;
    // Valid only between init() and cleanup(). Cleanup also runs after a failed QCOMPARE has
    // returned early, so a failing test does not hand its toasts on to the next.
    ToastStack* stack = nullptr;

    // Keeps the order of toasts(), oldest first, so a comparison checks the order as well as the
    // content.
    QStringList texts() const {
        QStringList out;
        for (Toast* t : stack->toasts())
            out << t->text();
        return out;
    }

  private slots:
    void initTestCase() {
        // Set before the first toast is made, because the position tests read geometry right after
        // creating toasts, without waiting for movement.
        setMotionReduced(true);
        window.resize(1280, 820);
        window.show();
    }
    void init() { stack = new ToastStack(&window); }
    void cleanup() { delete stack; }

    void identicalNotificationsCountUp() {
        Toast* first = stack->toast(QStringLiteral("Saved"), QStringLiteral("ok"));
        // The four rounds wait at least 400 ms in all. A timer that had not restarted would have
        // at most TOAST_MS - 400 left and miss the bound of TOAST_MS - 200 below; the 200 ms are
        // slack for a slow machine.
        for (int i = 0; i < 4; ++i) {
            QTest::qWait(100);
            QCOMPARE(stack->toast(QStringLiteral("Saved"), QStringLiteral("ok")), first);
        }
        QCOMPARE(stack->toasts().size(), 1);
        QCOMPARE(first->count(), 5);
        QCOMPARE(first->badgeText(), QStringLiteral("×5"));
        // The timer restarted with the last one: 400 ms after the first it still has nearly all its time.
        QVERIFY(first->remainingMs() > TOAST_MS - 200);
    }

    void twinsNeedSameTextAndKind_data() {
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("kind2");
        QTest::addColumn<int>("shown");
        QTest::newRow("same text and kind") << "Copied"
                                            << "info" << 1;
        QTest::newRow("same text, other kind") << "Copied"
                                               << "warn" << 2;
        QTest::newRow("other text, same kind") << "Pasted"
                                               << "info" << 2;
        // The kind is brought to a known one before twins are compared, so "shiny" matches the
        // toast made without a kind.
        QTest::newRow("unknown kind reads as info") << "Copied"
                                                    << "shiny" << 1;
    }
    void twinsNeedSameTextAndKind() {
        QFETCH(QString, text2);
        QFETCH(QString, kind2);
        QFETCH(int, shown);
        stack->toast(QStringLiteral("Copied"));
        stack->toast(text2, kind2);
        QCOMPARE(stack->toasts().size(), shown);
    }

    void fourthPushesOutOldestAtOnce() {
        // The pushed-out toast may be deleted already or merely hidden. The last check accepts
        // both, but no event loop runs in between, so it must have vanished within the fourth
        // call.
        QPointer<Toast> oldest = stack->toast(QStringLiteral("one"));
        stack->toast(QStringLiteral("two"));
        stack->toast(QStringLiteral("three"));
        stack->toast(QStringLiteral("four"));
        QCOMPARE(texts(), (QStringList{"two", "three", "four"}));
        QVERIFY(!oldest || oldest->isHidden());
    }

    void jobNeverCountsUp() {
        ProgressToast job = stack->progressToast(QStringLiteral("Reading the page…"));
        QVERIFY(job.toast()->isSticky());
        // A sticky toast has no time running, which reads as -1 rather than 0.
        QCOMPARE(job.toast()->remainingMs(), -1);
        Toast* twin = stack->toast(QStringLiteral("Reading the page…"), QStringLiteral("busy"));
        QVERIFY(twin != job.toast());
        ProgressToast second = stack->progressToast(QStringLiteral("Reading the page…"));
        // The job, the ordinary toast with the same text and the second job each stand alone; a
        // merge would leave fewer than three.
        QCOMPARE(stack->toasts().size(), 3);
        QCOMPARE(job.toast()->count(), 1);
        QCOMPARE(second.toast()->count(), 1);
    }

    // "how" picks the call that settles the job, and "kind" is what its toast must then have.
    void jobSettlesInPlace_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("kind");
        QTest::newRow("done") << "done"
                              << "ok";
        QTest::newRow("done as warn") << "warn"
                                      << "warn";
        QTest::newRow("fail") << "fail"
                              << "bad";
    }
    void jobSettlesInPlace() {
        QFETCH(QString, how);
        QFETCH(QString, kind);
        ProgressToast job = stack->progressToast(QStringLiteral("Exporting…"));
        // Taken before the job settles, so the comparisons below prove that the same widget is
        // reused and not replaced.
        Toast* t = job.toast();
        if (how == "done")
            job.done(QStringLiteral("Exported"));
        else if (how == "fail")
            job.fail(QStringLiteral("Exported"));
        else
            job.done(QStringLiteral("Exported"), QStringLiteral("warn"));
        QCOMPARE(stack->toasts(), QList<Toast*>{t});
        QCOMPARE(t->text(), QStringLiteral("Exported"));
        QCOMPARE(t->kind(), kind);
        QVERIFY(!t->isSticky());
        // The countdown starts on settling, so the finished text gets its full time however long
        // the job ran.
        QVERIFY(t->remainingMs() > TOAST_MS - 200);
        // Settled once: later calls change nothing.
        job.done(QStringLiteral("Again"));
        QCOMPARE(t->text(), QStringLiteral("Exported"));
        // No longer a job, it can now count up.
        QCOMPARE(stack->toast(QStringLiteral("Exported"), kind), t);
        QCOMPARE(t->count(), 2);
    }

    void pushedOutJobReportsAfresh() {
        ProgressToast job = stack->progressToast(QStringLiteral("Uploading…"));
        // Three toasts are the limit, so the third of these pushes the job out even though it is
        // sticky.
        for (const char* text : {"a", "b", "c"})
            stack->toast(QLatin1String(text));
        QCOMPARE(texts(), (QStringList{"a", "b", "c"}));
        job.done(QStringLiteral("Uploaded"));
        // With its own toast gone, the result arrives as a new one at the end and in turn pushes
        // out "a".
        QCOMPARE(texts(), (QStringList{"b", "c", "Uploaded"}));
        QCOMPARE(stack->toasts().last()->kind(), QStringLiteral("ok"));
    }

    void closeRemovesWithoutResult() {
        ProgressToast job = stack->progressToast(QStringLiteral("Opening…"));
        job.close();
        QVERIFY(job.toast()->isLeaving());
        // Unlike a job that was pushed out, one closed on purpose stays silent: a late result must
        // not bring up a new toast.
        job.done(QStringLiteral("Opened"));
        QTRY_VERIFY(stack->toasts().isEmpty());
    }

    void clickRemoves() {
        QPointer<Toast> t = stack->toast(QStringLiteral("Tap me"));
        QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
        QVERIFY(t->isLeaving());
        QTRY_VERIFY(!t);
        QVERIFY(stack->toasts().isEmpty());
    }

    void expiresAfterItsTime() {
        // Set before the toast is made. The 2000 ms allowed below cover the 150 ms and the removal
        // that follows.
        stack->setDuration(150);
        QPointer<Toast> t = stack->toast(QStringLiteral("Brief"));
        QVERIFY(!t->isLeaving());
        QTRY_VERIFY_WITH_TIMEOUT(!t, 2000);
    }

    void sitsTopRight_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("maxWidth");
        QTest::newRow("wide window: 380 pixels") << 1280 << 380;
        // The widest card is the smaller of 380 pixels and 88 % of the window: 300 * 0.88 = 264,
        // while 1280 * 0.88 is far above 380.
        QTest::newRow("narrow window: 88 %") << 300 << 264;
    }
    void sitsTopRight() {
        QFETCH(int, windowWidth);
        QFETCH(int, maxWidth);
        window.resize(windowWidth, 600);
        Toast* a = stack->toast(QStringLiteral("Short"));
        // The unbroken run of 300 letters forces the card to its greatest width; "Short" must stay
        // narrower.
        Toast* b =
            stack->toast(QString(300, QLatin1Char('w')) + QStringLiteral(" a long message that has to wrap"));
        // A toast's widget is larger than its visible card by SHADOW on each side, so the margin
        // is taken off before measuring. QRect's right() and bottom() name the last pixel inside,
        // hence the + 1 in the checks.
        const auto card = [](Toast* t) {
            const QRect r(t->mapTo(t->window(), QPoint(0, 0)), t->size());
            return r.adjusted(Toast::SHADOW, Toast::SHADOW, -Toast::SHADOW, -Toast::SHADOW);
        };
        QCOMPARE(card(a).right() + 1, windowWidth - 16);
        QCOMPARE(card(b).right() + 1, windowWidth - 16);
        QCOMPARE(card(a).top(), 114);
        QCOMPARE(card(b).top(), card(a).bottom() + 1 + 8);
        QCOMPARE(card(b).width(), maxWidth);
        QVERIFY(card(a).width() < maxWidth);
        // Toasts already standing move at once, without a new one being added.
        stack->setTopOffset(224);
        QCOMPARE(card(a).top(), 224);
        window.resize(1280, 820);
    }

    // The update banner sits where the notifications start and pushes them down while it shows.
    void theUpdateBannerMakesRoom() {
        UpdateBanner banner(&window, stack);
        QSignalSpy chosen(&banner, &UpdateBanner::updateChosen);
        Toast* t = stack->toast(QStringLiteral("Saved"));
        const auto top = [t] { return t->mapTo(t->window(), QPoint(0, 0)).y() + Toast::SHADOW; };
        QVERIFY(!banner.isVisible());
        banner.offer({"1.0.5", "1.0.4", ""});
        QVERIFY(banner.isVisible());
        // The last column inside a 16 pixel margin is 1280 - 16 - 1 = 1263.
        QCOMPARE(banner.geometry().topRight(), QPoint(1280 - 16 - 1, 114));
        QCOMPARE(banner.width(), 320);
        // The toast was made before the banner showed, so this proves that standing toasts are
        // pushed down, here by 110 pixels.
        QCOMPARE(top(), 224);
        QVERIFY(banner.geometry().bottom() < 224);
        banner.laterButton()->click();
        QVERIFY(!banner.isVisible());
        QCOMPARE(top(), 114);
        QCOMPARE(chosen.size(), 0);
        banner.offer({"1.0.5", "1.0.4", ""});
        banner.updateButton()->click();
        QVERIFY(!banner.isVisible());
        // One signal over both offers: "Later" gave none and "Update" exactly one.
        QCOMPARE(chosen.size(), 1);
        window.resize(300, 600);
        banner.offer({"1.0.5", "1.0.4", ""});
        // The banner follows the same 88 % rule in a narrow window, 264 instead of its usual 320.
        QCOMPARE(banner.width(), 264);
        window.resize(1280, 820);
    }
};

// Creates the QApplication before the test object, which the QWidget member needs.
QTEST_MAIN(TestToasts)
#include "tst_toasts.moc"
