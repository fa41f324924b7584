// The update banner names the version waiting and shows its release notes in the dialog that asks about
// updates, whose two answers are the banner's own.
#include "ui/toast_stack.h"
#include "ui/update_banner.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace wn;

class TestUpdateBanner : public QObject {
    Q_OBJECT
    QWidget window;

    // Opens the notes of the banner's offer; the dialog showing them.
    static QMessageBox* openNotes(UpdateBanner& banner) {
        // The dialog is looked up as soon as click() returns, so the notes must open without
        // blocking. It is found by object name below the banner's window; null if none is open.
        banner.notesButton()->click();
        return banner.window()->findChild<QMessageBox*>("updateNotesBox");
    }
    // Compares the whole label, so a changed wording gives null, which the caller checks before
    // clicking.
    static QAbstractButton* buttonOf(QMessageBox* box, const QString& text) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text) return b;
        return nullptr;
    }

  private slots:
    void initTestCase() {
        window.resize(1280, 820);
        // isVisible() is true only when the parents are shown too, so the banner checks depend on
        // this.
        window.show();
    }

    void theNotesShowTheWholeOffer_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("message");
        // Only the outer white space goes; the line break between the two sentences of the notes
        // is kept.
        QTest::newRow("notes, trimmed") << "\n  Faster scans.\nFewer clicks.  \n"
                                        << "Wispel Notes 1.0.5 is available. You have 1.0.4.\n\nFaster scans.\nFewer "
                                           "clicks.\n\nUpdate now? The app will restart.";
        QTest::newRow("no notes") << "" << "Wispel Notes 1.0.5 is available. You have 1.0.4.\n\nUpdate now? The app will restart.";
        // Trimmed, these notes are empty and must read like none at all: the paragraph is left out
        // along with its blank line.
        QTest::newRow("only white space") << " \n\t " << "Wispel Notes 1.0.5 is available. You have 1.0.4.\n\nUpdate now? The app will restart.";
        QTest::newRow("markup stays text") << "<b>Bold</b> claims"
                                           << "Wispel Notes 1.0.5 is available. You have 1.0.4.\n\n<b>Bold</b> "
                                              "claims\n\nUpdate now? The app will restart.";
    }
    void theNotesShowTheWholeOffer() {
        QFETCH(QString, notes);
        QFETCH(QString, message);
        // Declared before the banner that uses it, so the banner is destroyed first.
        ToastStack toasts(&window);
        UpdateBanner banner(&window, &toasts);
        banner.offer({"1.0.5", "1.0.4", notes});
        QCOMPARE(banner.notesButton()->text(), QStringLiteral("What's new in 1.0.5"));
        QVERIFY(banner.notesButton()->isVisible());
        QPointer<QMessageBox> box = openNotes(banner);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Update available"));
        QCOMPARE(box->text(), message);
        // Plain text is what keeps the tags of the markup row on show instead of turning them into
        // bold type.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->reject();
        // Waits for the dialog to be deleted, not just closed, so that the next row's lookup by
        // name cannot find this one.
        QTRY_VERIFY(!box);
    }

    // "Update" in the dialog is the banner's "Update"; "Not now", like closing it, is "Later".
    void theNotesAnswerForTheBanner_data() {
        QTest::addColumn<QString>("answer");
        // The number of updateChosen signals the answer must cause.
        QTest::addColumn<int>("updates");
        QTest::newRow("Update") << "Update" << 1;
        QTest::newRow("Not now") << "Not now" << 0;
        // An empty answer stands for closing the dialog with Escape instead of pressing a button.
        QTest::newRow("closed") << "" << 0;
    }
    void theNotesAnswerForTheBanner() {
        QFETCH(QString, answer);
        QFETCH(int, updates);
        ToastStack toasts(&window);
        UpdateBanner banner(&window, &toasts);
        QSignalSpy chosen(&banner, &UpdateBanner::updateChosen);
        banner.offer({"1.0.5", "1.0.4", "Faster."});
        QPointer<QMessageBox> box = openNotes(banner);
        QVERIFY(box);
        QCOMPARE(openNotes(banner), box.data()); // asked twice, one dialog
        if (answer.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            QAbstractButton* button = buttonOf(box, answer);
            QVERIFY(button);
            button->click();
        }
        QTRY_VERIFY(!box);
        // Either answer hides the banner; only the signal count tells them apart.
        QVERIFY(!banner.isVisible());
        QCOMPARE(chosen.size(), updates);

        // Offered again, it names the new offer's version.
        banner.offer({"1.0.6", "1.0.4", ""});
        QCOMPARE(banner.notesButton()->text(), QStringLiteral("What's new in 1.0.6"));
    }
};

QTEST_MAIN(TestUpdateBanner)
#include "tst_update_banner.moc"
