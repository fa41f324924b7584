// One window per data folder: the built program, started on a folder whose window is running, hands its
// file over (as an absolute path) and ends; on another folder, or once the window has let go, nothing is
// handed over.
#include "app/single_instance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

class InstanceTest : public QObject {
    Q_OBJECT
  private slots:
    void aSecondStartHandsItsFileToTheRunningWindow() {
        QTemporaryDir data, work;
        SingleInstance running(data.path());
        QCOMPARE(running.listen(), SingleInstance::Listen::Listening);
        QCOMPARE(SingleInstance(data.path()).listen(), SingleInstance::Listen::AnotherWindow);
        QSignalSpy handed(&running, &SingleInstance::fileHandedOver);

        QProcess second;
        second.setWorkingDirectory(work.path());
        second.start(WN_PROGRAM, {"--data-dir", data.path(), "Cells worksheet.pdf"});
        QTRY_COMPARE_WITH_TIMEOUT(handed.size(), 1, 20000);
        QCOMPARE(handed.at(0).at(0).toString(), work.filePath("Cells worksheet.pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
        QCOMPARE(second.exitCode(), 0);

        // Started with no file, it only asks the window to show itself.
        second.start(WN_PROGRAM, {"--data-dir", data.path()});
        QTRY_COMPARE_WITH_TIMEOUT(handed.size(), 2, 20000);
        QCOMPARE(handed.at(1).at(0).toString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
        QCOMPARE(second.exitCode(), 0);

        QTemporaryDir other;
        QVERIFY(!SingleInstance(other.path()).handOver("/x.pdf"));
        running.release();
        QVERIFY(!SingleInstance(data.path()).handOver("/x.pdf"));
    }
};

QTEST_GUILESS_MAIN(InstanceTest)
#include "tst_instance.moc"
