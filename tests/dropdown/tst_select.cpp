// The themed drop-down list on real choice controls: dressing, keys, type-ahead, choosing, placement and
// focus.
#include "dropdown/dropdown.h"
#include "dropdown/select_button.h"
#include "dropdown/select_menu.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

using namespace wn;

// A small window: a font list at the top, a text field under it, and room below.
struct Form {
    // Declared before the pointers, because members are initialised in this order and each widget
    // below takes the window as its parent. The window also deletes them, so a test needs no
    // clean-up of its own.
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QComboBox* fonts = new QComboBox(&window);
    QLineEdit* field = new QLineEdit(&window);

    Form() {
        window.resize(420, 520);
        fonts->setObjectName(QStringLiteral("fontFamily"));
        fonts->setAccessibleName(QStringLiteral("Font"));
        fonts->addItems({"Sans", "Serif", "Script", "Mono", "Slab"});
        layout->addWidget(fonts);
        layout->addWidget(field);
        layout->addStretch();
    }
    // Waits until the window is active: before that QApplication::focusWidget() can be null, and
    // key() and type() send their keys there. Tests therefore check the result before touching the
    // keyboard.
    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    SelectButton* button() const { return selectButtonOf(fonts); }
    // Asks for the open menu at each call, so it gives null once the list has closed and the new
    // list after another has opened.
    SelectList* list() const { return SelectMenu::current() ? SelectMenu::current()->list() : nullptr; }
    QString focusedText() const {
        return list() && list()->currentItem() ? list()->currentItem()->text() : QString();
    }
    // The key goes to whatever has the focus, as with a real keyboard: the button while the list
    // is closed, the list itself once it is open.
    void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    void type(char c) { QTest::keyClicks(QApplication::focusWidget(), QString(QChar(c))); }
};

// The cast holds for a combo box that keeps its default model, which is a QStandardItemModel.
// Clearing the flags makes the row neither enabled nor selectable.
static void disable(QComboBox* box, int row) {
    qobject_cast<QStandardItemModel*>(box->model())->item(row)->setFlags(Qt::NoItemFlags);
}

class SelectTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this after each test and each data row, even when a failed check returned
    // early, so an open list is not carried into the next one.
    void cleanup() { closeSelectMenu(); }

    void aControlDressedTwiceHasOneButton() {
        Form f;
        // An editable box must be passed over by the sweep through the window, as its user types
        // into it; the sweep also meets the font box for a third time.
        auto* editable = new QComboBox(&f.window);
        editable->setEditable(true);
        f.layout->addWidget(editable);
        enhanceSelect(f.fonts);
        enhanceSelect(f.fonts);
        enhanceSelectsIn(&f.window);
        QVERIFY(f.show());
        QCOMPARE(f.window.findChildren<SelectButton*>().size(), 1);
        QVERIFY(!selectButtonOf(editable));
        // The button stands where the list was; the list stays, out of sight and out of reach.
        QCOMPARE(f.button()->text(), QStringLiteral("Sans"));
        QCOMPARE(f.button()->accessibleName(), QStringLiteral("Font"));
        QCOMPARE(f.fonts->size(), QSize(1, 1));
        QCOMPARE(f.fonts->pos(), f.button()->pos());
        QVERIFY(f.fonts->focusPolicy() == Qt::NoFocus);
        QVERIFY(f.button()->height() > 10);
    }

    void keysOpenTheListOnTheSelectedOption_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysOpenTheListOnTheSelectedOption() {
        QFETCH(int, key);
        Form f;
        // Row 3 and not 0, so that opening on the selected option can be told from opening on the
        // first.
        f.fonts->setCurrentIndex(3);
        enhanceSelect(f.fonts);
        QVERIFY(f.show());
        f.button()->setFocus();
        f.key(key);
        QVERIFY(SelectMenu::current());
        QVERIFY(f.button()->isExpanded());
        QCOMPARE(f.focusedText(), QStringLiteral("Mono"));
        QCOMPARE(QApplication::focusWidget(), f.list());
        // The same interface is read again after Escape, so its state has to follow the button and
        // not be a snapshot from when it was fetched.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.button());
        QCOMPARE(a->role(), QAccessible::ComboBox);
        QVERIFY(a->state().expanded && a->state().hasPopup);

        f.key(Qt::Key_Escape);
        QVERIFY(!SelectMenu::current());
        QVERIFY(!f.button()->isExpanded());
        QVERIFY(a->state().collapsed);
        QCOMPARE(QApplication::focusWidget(), f.button());
        QCOMPARE(f.fonts->currentIndex(), 3);
    }

    void arrowsHomeAndEndMoveAmongEnabledOptions() {
        Form f;
        // With Serif disabled, the first Down in the table goes from Sans straight to Script, and
        // the last Up goes back the same way.
        disable(f.fonts, 1);
        enhanceSelect(f.fonts);
        QVERIFY(f.show());
        f.button()->setFocus();
        // This Down only opens the list, on Sans; the steps below count from there.
        f.key(Qt::Key_Down);
        const QList<QPair<int, QString>> steps = {
            {Qt::Key_Down, "Script"}, {Qt::Key_Down, "Mono"}, {Qt::Key_Down, "Slab"}, {Qt::Key_Down, "Slab"},
            {Qt::Key_Home, "Sans"},   {Qt::Key_Up, "Sans"},   {Qt::Key_End, "Slab"},  {Qt::Key_Up, "Mono"},
            {Qt::Key_Up, "Script"},   {Qt::Key_Up, "Sans"},
        };
        for (const auto& [key, expected] : steps) {
            f.key(key);
            QCOMPARE(f.focusedText(), expected);
        }
    }

    void typingALetterJumpsToTheNextOptionStartingWithIt() {
        Form f;
        enhanceSelect(f.fonts);
        QVERIFY(f.show());
        f.button()->setFocus();
        f.key(Qt::Key_Down);
        QCOMPARE(f.focusedText(), QStringLiteral("Sans"));
        // Starting on Sans, each s moves one match on: Serif, Script, then over Mono to Slab, and
        // round to Sans again.
        for (const char* expected : {"Serif", "Script", "Slab", "Sans"}) {
            f.type('s');
            QCOMPARE(f.focusedText(), QString::fromLatin1(expected));
        }
        f.type('M');
        QCOMPARE(f.focusedText(), QStringLiteral("Mono"));
        // No option starts with q, so the focus stays where the M put it.
        f.type('q');
        QCOMPARE(f.focusedText(), QStringLiteral("Mono"));
        QCOMPARE(f.fonts->currentIndex(), 0); // moving about chooses nothing
    }

    void choosingSetsTheValueRaisesTheNotificationAndClosesTheList() {
        Form f;
        enhanceSelect(f.fonts);
        QVERIFY(f.show());
        // QComboBox raises activated for a user's choice and currentIndexChanged only when the
        // index differs. Watching both shows that the themed list reports a choice as the plain
        // control would.
        QSignalSpy activated(f.fonts, &QComboBox::activated);
        QSignalSpy changed(f.fonts, &QComboBox::currentIndexChanged);
        f.button()->setFocus();
        f.key(Qt::Key_Down);
        // The second Down moves from Sans to Serif, so Return chooses row 1.
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Return);
        QVERIFY(!SelectMenu::current());
        QCOMPARE(f.fonts->currentIndex(), 1);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toInt(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.button()->text(), QStringLiteral("Serif"));
        QCOMPARE(QApplication::focusWidget(), f.button());

        // A click on an option chooses it as well; choosing the current one again still notifies.
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QVERIFY(SelectMenu::current());
        SelectList* list = f.list();
        // The click goes to the viewport, which receives an item view's mouse events and whose
        // coordinates visualItemRect() uses.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QVERIFY(!SelectMenu::current());
        QCOMPARE(activated.size(), 2);
        // Serif was already chosen, so activated rises to 2 while currentIndexChanged stays at 1.
        QCOMPARE(changed.size(), 1);
    }

    void theButtonFollowsTheControlAndItsOptions() {
        Form f;
        enhanceSelect(f.fonts);
        QVERIFY(f.show());
        // Set from code and not through the list: the button has to follow the control's own
        // changes, a renamed current option included.
        f.fonts->setCurrentIndex(4);
        QCOMPARE(f.button()->text(), QStringLiteral("Slab"));
        f.fonts->setItemText(4, QStringLiteral("Slab Serif"));
        QCOMPARE(f.button()->text(), QStringLiteral("Slab Serif"));
        // Options added after dressing are in the list the next time it opens.
        addSelectGroup(f.fonts, QStringLiteral("Your fonts"));
        f.fonts->addItem(QStringLiteral("Lexend"));
        QTest::mouseClick(f.button(), Qt::LeftButton);
        // Five fonts, the heading at row 5 and Lexend at row 6 make seven rows.
        QCOMPARE(f.list()->count(), 7);
        QVERIFY(!f.list()->focusable()[5]); // the group heading
        f.key(Qt::Key_End);
        QCOMPARE(f.focusedText(), QStringLiteral("Lexend"));
        // Hidden, disabled and shown again as the control is.
        f.fonts->hide();
        // The list was still open when the control was hidden, so hiding has to close it too.
        QVERIFY(!SelectMenu::current());
        QVERIFY(f.button()->isHidden());
        f.fonts->show();
        QVERIFY(!f.button()->isHidden());
        f.fonts->setEnabled(false);
        QVERIFY(!f.button()->isEnabled());
    }

    void aListNearTheBottomOpensUpward() {
        Form f;
        auto* low = new QComboBox(&f.window);
        low->addItems({"One", "Two", "Three", "Four"});
        f.layout->addWidget(low); // after the stretch: at the bottom of the window
        enhanceSelectsIn(&f.window);
        QVERIFY(f.show());

        QTest::mouseClick(selectButtonOf(low), Qt::LeftButton);
        SelectMenu* menu = SelectMenu::current();
        QVERIFY(menu && menu->isUpward());
        // Both rectangles are mapped into the window's coordinates, since the list and the button
        // need not share a parent.
        const QRect button(selectButtonOf(low)->mapTo(&f.window, QPoint()), selectButtonOf(low)->size());
        // The list's height mapped from its top gives its lower edge, which must lie above the
        // button's top so that the list does not cover it.
        QVERIFY(menu->list()->mapTo(&f.window, QPoint(0, menu->list()->height())).y() < button.top());

        // Opening another list closes the first; the one at the top opens downward.
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QVERIFY(SelectMenu::current() && SelectMenu::current() != menu);
        QVERIFY(!SelectMenu::current()->isUpward());
        QVERIFY(SelectMenu::current()->list()->mapTo(&f.window, QPoint()).y() >
                f.button()->geometry().bottom());
    }

    // Two ways to leave without choosing. A press elsewhere closes the list and keeps row 0; Tab
    // closes it and carries the focus to the field after the button, not back to the button as
    // Escape does.
    void aPressOutsideClosesAndTabMovesOn() {
        Form f;
        enhanceSelect(f.fonts);
        QVERIFY(f.show());
        QTest::mouseClick(f.button(), Qt::LeftButton);
        QVERIFY(SelectMenu::current());
        QTest::mouseClick(f.field, Qt::LeftButton);
        QVERIFY(!SelectMenu::current());
        QCOMPARE(f.fonts->currentIndex(), 0);

        f.button()->setFocus();
        f.key(Qt::Key_Down);
        QVERIFY(SelectMenu::current());
        f.key(Qt::Key_Tab);
        QVERIFY(!SelectMenu::current());
        QCOMPARE(QApplication::focusWidget(), f.field);
    }
};

// Real widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(SelectTest)
#include "tst_select.moc"
