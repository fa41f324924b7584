// The render thread: results for the latest generation only, and closing at any moment is safe.
#include "pdf_fixture.h"
#include "pdfio/render_worker.h"

#include <QSignalSpy>
#include <QtTest>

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
    RenderWorker worker;
    QSignalSpy rendered(&worker, &RenderWorker::pageRendered);
    QSignalSpy failed(&worker, &RenderWorker::pageFailed);
    worker.setDocument(openFixture({heavyPage(300000)}));
    worker.requestPage(1, 0, 2, 0);
    worker.requestPage(1, 0, 1, 0);
    QTest::qWait(30); // the first render is under way
    worker.closeDocument();
    QVERIFY(!worker.hasDocument());
    QTest::qWait(300);
    QCOMPARE(rendered.size(), 0);
    QCOMPARE(failed.size(), 0);

    // The worker goes on serving the next document.
    worker.setDocument(openFixture({textPage("next")}));
    worker.requestPage(1, 0, 1, 0);
    QVERIFY(rendered.wait());
    QCOMPARE(rendered[0][2].value<QImage>().size(), QSize(596, 842));
}

void TestRenderWorker::destroyWhileRendering() {
    auto worker = std::make_unique<RenderWorker>();
    worker->setDocument(openFixture({heavyPage(300000)}));
    for (int i = 0; i < 5; ++i)
        worker->requestPage(1, 0, 2, 0);
    QTest::qWait(30);
    worker.reset(); // aborts the render under way and drops the rest
    QVERIFY(!worker);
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
