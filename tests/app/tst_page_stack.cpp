// The workspace's pages are drawn near where the user looks and let go far from it.
#include "app/page_stack.h"
#include "model/document.h"
#include "store/document_store.h"

#include <QLabel>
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
};

QTEST_MAIN(TestPageStack)
#include "tst_page_stack.moc"
