// The workspace's pages are drawn near where the user looks and let go far from it.
#include "app/page_stack.h"
#include "model/document.h"
#include "store/document_store.h"

#include <QBuffer>
#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

class TestPageStack : public QObject {
    Q_OBJECT
  private slots:
    void longDocumentKeepsFewPagesDrawn() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        QScrollArea area;
        area.setWidgetResizable(true);
        auto* stack = new PageStack(store);
        area.setWidget(stack);
        area.resize(900, 700);
        area.show();
        stack->showDocument(
            makeBlankDocument(QStringLiteral("Notes"), QStringLiteral("grid"), QStringLiteral("a4"), 16), {});
        const QList<QLabel*> sheets = stack->findChildren<QLabel*>(QStringLiteral("sheet"));
        QCOMPARE(sheets.size(), 16);
        QTRY_VERIFY(!sheets.first()->pixmap().isNull());
        QVERIFY(stack->drawnPages() <= 3);

        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        QTRY_VERIFY(!sheets.last()->pixmap().isNull());
        QVERIFY(sheets.first()->pixmap().isNull()); // far above: let go
        QVERIFY(stack->drawnPages() <= 6);
    }

    // A scanned page's photo is read and decoded by a worker: with every photo worker held busy, the page
    // stays undrawn while the interface goes on, and is drawn once a worker is free.
    void scannedPhotoIsDecodedOffTheInterfaceThread() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        QImage photo(600, 800, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        photo.save(&png, "PNG");
        Asset asset;
        asset.id = QStringLiteral("photo1");
        asset.blob = png.data();
        asset.mime = QStringLiteral("image/png");
        store.putAsset(asset);

        QScrollArea area;
        area.setWidgetResizable(true);
        auto* stack = new PageStack(store);
        area.setWidget(stack);
        area.resize(900, 700);
        area.show();

        QThreadPool* pool = &stack->photoWorkers();
        QSemaphore release;
        const int workers = pool->maxThreadCount();
        for (int i = 0; i < workers; ++i)
            pool->start([&release] { release.acquire(); });
        const auto unblock = qScopeGuard([&] { release.release(workers); }); // even when a check fails
        stack->showDocument(makeScanDocument(QStringLiteral("Scan"), asset.id, 600, 800), {});
        QTest::qWait(200);
        QCOMPARE(stack->drawnPages(), 0);
        release.release(workers);
        QTRY_COMPARE(stack->drawnPages(), 1);
        const QLabel* sheet = stack->findChild<QLabel*>(QStringLiteral("sheet"));
        QCOMPARE(sheet->pixmap().toImage().pixelColor(10, 10), QColor(Qt::darkCyan));
    }
};

QTEST_MAIN(TestPageStack)
#include "tst_page_stack.moc"
