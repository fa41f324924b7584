// The render thread: results for the latest generation only, and closing at any moment is safe.
#include "pdf_fixture.h"
#include "pdfio/render_worker.h"

#include <QLoggingCategory>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>

using namespace wn;

class TestRenderWorker : public QObject {
    Q_OBJECT
  private slots:
    void rendersAndFails();
    void dropsStaleGenerations();
    void closeWhileRendering();
    void destroyWhileRendering();
    void jobs();
};

namespace {

std::unique_ptr<PdfDocument> openFixture(const QVector<FixturePage>& pages) {
    return PdfDocument::open(fixturePdf(pages));
}

// Watches renders of its page: how many began, and whether any reached the end. The engine reports each
// operator it does not know as it reaches it, through the pdfio debug category, so the page's first and last
// operators are such markers; between them lie seconds of drawing, so a render that stops short was aborted.
class RenderProgress {
  public:
    // Far longer than the engine takes to reach the first operator, however busy the machine.
    static constexpr int START_LIMIT_MS = 30000;

    RenderProgress() {
        current = this;
        QLoggingCategory::setFilterRules(QStringLiteral("wn.pdfio.debug=true"));
        previous_ = qInstallMessageHandler(watch);
    }
    ~RenderProgress() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules({});
        current = nullptr;
    }

    static FixturePage page() {
        QByteArray content = "wnbegin\n";
        for (int i = 0; i < 10000; ++i)
            content += "0 0 595 842 re f\n";
        return {content + "wnend\n"};
    }

    // Waits until a render of the page has begun.
    bool waitForStart() { return started_.tryAcquire(1, START_LIMIT_MS); }
    // Renders begun so far, beyond those waited for.
    int moreStarts() const { return started_.available(); }
    bool anyFinished() const { return finished_; }

  private:
    static void watch(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (message.contains(QLatin1String("'wnbegin'"))) current->started_.release();
        if (message.contains(QLatin1String("'wnend'"))) current->finished_ = true;
    }

    static inline RenderProgress* current = nullptr;
    QtMessageHandler previous_ = nullptr;
    QSemaphore started_;
    std::atomic<bool> finished_ = false;
};

} // namespace

void TestRenderWorker::rendersAndFails() {
    RenderWorker worker;
    QSignalSpy rendered(&worker, &RenderWorker::pageRendered);
    QSignalSpy failed(&worker, &RenderWorker::pageFailed);
    worker.setDocument(openFixture({textPage("one")}));
    worker.requestPage(1, 0, 0.5, 90);
    worker.requestPage(1, 7, 1, 0);
    QVERIFY(failed.wait());
    QTRY_COMPARE(rendered.size(), 1);
    QCOMPARE(rendered[0][0].toULongLong(), 1u);
    QCOMPARE(rendered[0][2].value<QImage>().size(), QSize(421, 298));
    QCOMPARE(failed[0][1].toInt(), 7);
    QCOMPARE(failed[0][2].toString(), QStringLiteral("There is no page 8."));
}

void TestRenderWorker::dropsStaleGenerations() {
    RenderWorker worker;
    QSignalSpy rendered(&worker, &RenderWorker::pageRendered);
    worker.setDocument(openFixture({heavyPage(100000), textPage("two")}));
    worker.setGeneration(1);
    worker.requestPage(1, 0, 1, 0);
    worker.requestPage(1, 1, 1, 0);
    worker.setGeneration(2);
    worker.requestPage(2, 1, 2, 0);
    QVERIFY(rendered.wait());
    QTest::qWait(100);
    QCOMPARE(rendered.size(), 1);
    QCOMPARE(rendered[0][0].toULongLong(), 2u);
    QCOMPARE(rendered[0][1].toInt(), 1);
}

void TestRenderWorker::closeWhileRendering() {
    RenderProgress progress;
    RenderWorker worker;
    QSignalSpy rendered(&worker, &RenderWorker::pageRendered);
    QSignalSpy failed(&worker, &RenderWorker::pageFailed);
    worker.setDocument(openFixture({RenderProgress::page()}));
    worker.requestPage(1, 0, 2, 0);
    worker.requestPage(1, 0, 1, 0);
    QVERIFY(progress.waitForStart());
    worker.closeDocument();
    QVERIFY(!worker.hasDocument());

    // The worker goes on serving the next document, after it is done with the closed one's requests.
    worker.setDocument(openFixture({textPage("next")}));
    worker.requestPage(1, 0, 1, 0);
    QVERIFY(rendered.wait());
    QCOMPARE(rendered.size(), 1);
    QCOMPARE(rendered[0][2].value<QImage>().size(), QSize(596, 842));
    QCOMPARE(failed.size(), 0);
    QVERIFY(!progress.anyFinished());   // the render under way was aborted
    QCOMPARE(progress.moreStarts(), 0); // and the one queued behind it dropped
}

void TestRenderWorker::destroyWhileRendering() {
    RenderProgress progress;
    auto worker = std::make_unique<RenderWorker>();
    worker->setDocument(openFixture({RenderProgress::page()}));
    for (int i = 0; i < 3; ++i)
        worker->requestPage(1, 0, 2, 0);
    QFuture<int> job = worker->run<int>(1, [](PdfDocument& doc) { return doc.pageCount(); });
    QVERIFY(progress.waitForStart());
    worker.reset();
    QVERIFY(!progress.anyFinished());   // the render under way was aborted
    QCOMPARE(progress.moreStarts(), 0); // the renders queued behind it were dropped
    QVERIFY(job.isFinished());          // and so was the job, which its caller learns
    QVERIFY(job.isCanceled());
}

void TestRenderWorker::jobs() {
    RenderWorker worker;
    worker.setDocument(openFixture({textPage("Tajuk"), textPage("two")}));
    QFuture<int> count = worker.run<int>(0, [](PdfDocument& doc) { return doc.pageCount(); });
    QFuture<QString> text =
        worker.run<QString>(0, [](PdfDocument& doc) { return doc.textItems(0).value(0).str; });
    QFuture<int> failing = worker.run<int>(0, [](PdfDocument& doc) { return int(doc.textItems(9).size()); });
    count.waitForFinished();
    text.waitForFinished();
    QCOMPARE(count.result(), 2);
    QCOMPARE(text.result(), QStringLiteral("Tajuk"));
    QVERIFY_THROWS_EXCEPTION(std::exception, failing.waitForFinished());

    worker.setGeneration(5);
    QFuture<int> stale = worker.run<int>(4, [](PdfDocument& doc) { return doc.pageCount(); });
    stale.waitForFinished();
    QVERIFY(stale.isCanceled());
    worker.closeDocument();
    QFuture<int> closed = worker.run<int>(5, [](PdfDocument& doc) { return doc.pageCount(); });
    closed.waitForFinished();
    QVERIFY(closed.isCanceled());
}

QTEST_GUILESS_MAIN(TestRenderWorker)
#include "tst_render_worker.moc"
