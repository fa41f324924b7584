#include "app/drop_menu.h"
#include "app/workspace_view.h"
#include "store/document_store.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

// Presses in the workspace and which of its three menus is open afterwards.
class TestMenus : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    DocumentStore store{dir.path()};
    WorkspaceView* view = nullptr;

    void press(const QString& name) {
        auto* w = view->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        // A menu panel is pressed in its padding, away from the items.
        const QPoint at = qobject_cast<DropMenu*>(w) ? QPoint(3, 3) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }

  private slots:
    void init() {
        view = new WorkspaceView(store);
        view->resize(1280, 820);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    void cleanup() { delete view; }

    void rules_data() {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("open");
        QTest::newRow("button opens its menu") << QStringList{"pageBtn"} << "pageMenu";
        QTest::newRow("button again closes it") << QStringList{"viewBtn", "viewBtn"} << "";
        QTest::newRow("another button swaps menus") << QStringList{"pageBtn", "exportBtn"} << "exportMenu";
        QTest::newRow("press on the page closes") << QStringList{"viewBtn", "canvasArea"} << "";
        QTest::newRow("press on the top bar closes") << QStringList{"exportBtn", "docName"} << "";
        QTest::newRow("press inside the menu keeps it") << QStringList{"viewBtn", "viewMenu"} << "viewMenu";
        QTest::newRow("an item closes its menu") << QStringList{"pageBtn", "rotatePage"} << "";
        QTest::newRow("a dangerous item too") << QStringList{"pageBtn", "deletePage"} << "";
        QTest::newRow("reopens after an item")
            << QStringList{"exportBtn", "exportDrive", "exportBtn"} << "exportMenu";
    }
    void rules() {
        QFETCH(QStringList, presses);
        QFETCH(QString, open);
        for (const QString& p : presses)
            press(p);
        DropMenu* menu = view->menus()->openMenu();
        QCOMPARE(menu ? menu->objectName() : QString(), open);
        const QMap<QString, QString> buttonOf = {
            {"pageMenu", "pageBtn"}, {"viewMenu", "viewBtn"}, {"exportMenu", "exportBtn"}};
        for (auto it = buttonOf.begin(); it != buttonOf.end(); ++it) {
            auto* button = view->findChild<QPushButton*>(it.value());
            QCOMPARE(button->property("expanded").toBool(), it.key() == open);
            QCOMPARE(view->findChild<DropMenu*>(it.key())->isVisible(), it.key() == open);
        }
    }

    void menusFloatOverThePage() {
        auto* toolbar = view->findChild<QWidget*>(QStringLiteral("toolbar"));
        auto* canvas = view->findChild<QWidget*>(QStringLiteral("canvasArea"));
        const int toolbarHeight = toolbar->height();
        const QRect canvasBefore = canvas->geometry();
        press(QStringLiteral("pageBtn"));
        QCOMPARE(toolbar->height(), toolbarHeight);
        QCOMPARE(canvas->geometry(), canvasBefore);
        auto* menu = view->findChild<DropMenu*>(QStringLiteral("pageMenu"));
        QVERIFY(view->rect().contains(menu->geometry()));
    }

    void documentInfoIsReported() {
        QSignalSpy info(view, &WorkspaceView::infoRequested);
        press(QStringLiteral("viewBtn"));
        press(QStringLiteral("infoBtn"));
        QCOMPARE(info.count(), 1);
        QVERIFY(!view->menus()->openMenu());
    }
};

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
