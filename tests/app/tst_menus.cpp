/*
 * Checks which drop-down menu is open after a series of mouse presses. For each case a fresh bar
 * of two buttons with their menus is built, the named widgets are pressed in order, and then the
 * group's answer, the buttons' "expanded" property and the panels' visibility must all agree. A
 * last test repeats the idea on a real workspace view, where opening a menu must not move the
 * layout and clicking must not take the keyboard focus.
 */
#include "app/drop_menu.h"
#include "app/workspace_view.h"
#include "store/device_prefs.h"
#include "store/document_store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

// Presses in a bar of two drop-down menus and which menu is open afterwards.
class TestMenus : public QObject {
    Q_OBJECT
    QWidget* bar = nullptr;
    MenuGroup* menus = nullptr;

    // Finds the widget by object name under the given root, so one helper serves both the small
    // bar and the whole workspace view. An unknown name fails the test and returns before the
    // click.
    void press(QWidget* root, const QString& name) {
        auto* w = root->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        // A menu panel is pressed in its padding, away from the items.
        const QPoint at = qobject_cast<DropMenu*>(w) ? QPoint(3, 3) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }

  private slots:
    // Qt Test runs this before every test function and every data row, so no row inherits a menu
    // left open by the one before.
    void init() {
        bar = new QWidget;
        auto* col = new QVBoxLayout(bar);
        auto* row = new QHBoxLayout;
        col->addLayout(row);
        auto* page = new QLabel(QStringLiteral("page"), bar);
        page->setObjectName(QStringLiteral("page"));
        page->setMinimumHeight(400);
        col->addWidget(page, 1);
        menus = new MenuGroup(bar);
        // Each name yields a matching set: "page" gives pageBtn, pageMenu, pagePlain and
        // pageDanger. The data rows and the checks in rules() build on this pattern, so a renamed
        // suffix has to change there too.
        for (const QString& name : {QStringLiteral("page"), QStringLiteral("export")}) {
            auto* button = new QPushButton(name, bar);
            button->setObjectName(name + QStringLiteral("Btn"));
            auto* menu = new DropMenu(name + QStringLiteral("Menu"), bar);
            menu->addItem(name + QStringLiteral("Plain"), QStringLiteral("An item"));
            menu->addItem(name + QStringLiteral("Danger"), QStringLiteral("A dangerous item"), true);
            menus->add(button, menu);
            row->addWidget(button);
        }
        row->addStretch();
        bar->resize(800, 500);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
    }
    // The widgets are children of the bar and go with it; init() sets the pointers anew before the
    // next case.
    void cleanup() { delete bar; }

    // "presses" lists object names in the order they are clicked, and "open" names the menu
    // expected afterwards. With pageBtn then exportBtn, the second press must close pageMenu and
    // leave exportMenu open.
    void rules_data() {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("open");
        QTest::newRow("button opens its menu") << QStringList{"pageBtn"} << "pageMenu";
        QTest::newRow("button again closes it") << QStringList{"pageBtn", "pageBtn"} << "";
        QTest::newRow("another button swaps menus") << QStringList{"pageBtn", "exportBtn"} << "exportMenu";
        QTest::newRow("press elsewhere closes") << QStringList{"exportBtn", "page"} << "";
        QTest::newRow("press inside the menu keeps it") << QStringList{"pageBtn", "pageMenu"} << "pageMenu";
        QTest::newRow("an item closes its menu") << QStringList{"pageBtn", "pagePlain"} << "";
        QTest::newRow("a dangerous item too") << QStringList{"pageBtn", "pageDanger"} << "";
        QTest::newRow("reopens after an item")
            << QStringList{"exportBtn", "exportPlain", "exportBtn"} << "exportMenu";
    }
    void rules() {
        QFETCH(QStringList, presses);
        QFETCH(QString, open);
        for (const QString& p : presses)
            press(bar, p);
        // openMenu() gives null when nothing is open, which is compared as a null string.
        DropMenu* menu = menus->openMenu();
        QCOMPARE(menu ? menu->objectName() : QString(), open);
        // Both pairs are checked, not just the expected one: when exportMenu should be open,
        // pageBtn must not be expanded and pageMenu must be hidden, so two menus open at once
        // would fail.
        for (const QString& name : {QStringLiteral("page"), QStringLiteral("export")}) {
            const QString menuName = name + QStringLiteral("Menu");
            auto* button = bar->findChild<QPushButton*>(name + QStringLiteral("Btn"));
            QCOMPARE(button->property("expanded").toBool(), menuName == open);
            QCOMPARE(bar->findChild<DropMenu*>(menuName)->isVisible(), menuName == open);
        }
    }

    // The workspace's "View" menu floats over the page and reports "Document info".
    void workspaceViewMenu() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
        WorkspaceView view(store, prefs);
        view.resize(1280, 820);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* toolbar = view.findChild<QWidget*>(QStringLiteral("toolbar"));
        auto* canvas = view.findChild<QWidget*>(QStringLiteral("canvasArea"));
        // Measured before the press, so a menu that took room in the layout would show up as a
        // taller toolbar or a shifted canvas.
        const int toolbarHeight = toolbar->height();
        const QRect canvasBefore = canvas->geometry();
        QSignalSpy info(&view, &WorkspaceView::infoRequested);
        press(&view, QStringLiteral("viewBtn"));
        QCOMPARE(toolbar->height(), toolbarHeight);
        QCOMPARE(canvas->geometry(), canvasBefore);
        auto* menu = view.findChild<DropMenu*>(QStringLiteral("viewMenu"));
        QVERIFY(menu->isVisible());
        QVERIFY(view.rect().contains(menu->geometry()));
        press(&view, QStringLiteral("infoBtn"));
        QCOMPARE(info.count(), 1);
        QVERIFY(!view.menus()->openMenu());
        // No toolbar button or menu item takes the keyboard by a click: a space typed next never presses one.
        QApplication::setActiveWindow(&view);
        // Focus is given once, before the loop, so each click must leave it where it was for the
        // next comparison to hold.
        canvas->setFocus();
        for (const char* name : {"backToLibrary", "zoomIn", "viewBtn", "night", "handInMore"}) {
            press(&view, QString::fromLatin1(name));
            QCOMPARE(QApplication::focusWidget(), canvas);
        }
    }
};

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
