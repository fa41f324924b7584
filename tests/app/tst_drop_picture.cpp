// A picture file dropped on the window while a document is open goes onto its current page, stored once.
#include "app/main_window.h"
#include "app/workspace_view.h"
#include "app_fixture.h"
#include "editor/editor.h"
#include "editor/pictures.h"

#include <QSignalSpy>
#include <QtTest>

using namespace wn;

class TestDropPicture : public QObject {
    Q_OBJECT
  private slots:
    void aDroppedPictureLandsOnThePage() {
        AppFixture f;
        // One page only, so pages[0] below is the page the picture must land on.
        Document doc = makeBlankDocument(QStringLiteral("Notes"), QStringLiteral("ruled"), QStringLiteral("a4"), 1);
        f.store->putDoc(doc);
        MainWindow main{*f.store, *f.prefs};
        main.show();
        main.openDocument(doc, {});
        Editor* editor = main.workspace()->editor();
        // The editor may take the document up after openDocument returns, and the drop needs a
        // current page.
        QTRY_VERIFY(editor->document());
        QImage picture(80, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = f.dir.filePath(QStringLiteral("leaf.jpg"));
        QVERIFY(picture.save(path));
        QSignalSpy inserted(&editor->pictures(), &Pictures::inserted);
        main.fileDropped(path);
        // wait() counts only signals that come after it is called, so this passes only while the
        // insertion ends after fileDropped has returned.
        QVERIFY(inserted.wait());
        const QVector<PageObject>& objects = editor->document()->pages[0].objects;
        QCOMPARE(objects.size(), 1);
        QVERIFY(objects[0].is(ObjectType::Image));
        // The page object holds just an asset id; the file's name is kept with the asset in the
        // store.
        QCOMPARE(f.store->getAsset(objects[0].assetId)->name, QStringLiteral("leaf.jpg"));
        QCOMPARE(f.store->listDocs().size(), 1); // not imported as a document
    }
};

QTEST_MAIN(TestDropPicture)
#include "tst_drop_picture.moc"
