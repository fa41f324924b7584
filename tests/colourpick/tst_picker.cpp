// The colour picker in a window: committing, cancelling, typing codes, keys and the recent colours.
#include "colourpick/colour_picker.h"
#include "colourpick/hue_slider.h"
#include "colourpick/recent_colours.h"
#include "colourpick/shade_square.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace wn;

// A window with the swatch that opens the picker, and a record of what was picked.
struct Panel {
    // Declared before the swatch, whose initialiser takes the window's address as its parent.
    QWidget window;
    QPushButton* swatch = new QPushButton(QStringLiteral("Pen colour"), &window);
    QStringList picked;

    Panel() {
        window.resize(600, 500);
        auto* layout = new QVBoxLayout(&window);
        // The stretch pushes the swatch to the bottom edge. That leaves room for the picker above
        // it and makes the swatch move when the window's height changes.
        layout->addStretch();
        layout->addWidget(swatch);
    }
    bool show() {
        window.show();
        window.activateWindow();
        // The tests compare the focus widget and send keys, and both need the window to be active
        // and not merely visible.
        return QTest::qWaitForWindowActive(&window);
    }
    // Opens the picker with the swatch as its anchor. Every committed colour is appended to
    // picked, so a test can tell one commit from two, or from none.
    ColourPicker* open(const QString& start = QStringLiteral("#336699")) {
        return pickColour(
            start, [this](const QString& code) { picked.append(code); }, swatch);
    }
    // Finds a button by object name inside the open picker. Call it only while a picker is open,
    // since the result of openColourPicker() is used directly.
    QPushButton* button(const char* name) const {
        return openColourPicker()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void drag(ShadeSquare* square) {
        QTest::mousePress(square, Qt::LeftButton, {}, QPoint(10, 10));
        // The move is built by hand to state that the left button is held during it. The changed
        // button is NoButton, as is usual for a move, and the button held goes in the next
        // argument.
        QMouseEvent move(QEvent::MouseMove, QPointF(150, 100), square->mapToGlobal(QPointF(150, 100)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(square, &move);
        QTest::mouseRelease(square, Qt::LeftButton, {}, QPoint(150, 100));
    }
};

// Writes the stored text without any checking, so a test can plant entries the picker itself would
// not save. The names and format must match those used by readRecentColours(), or the tests would
// read another file.
static void storeRaw(const QString& text) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                QCoreApplication::applicationName());
    s.setValue(RECENT_COLOURS_KEY, text);
}

// Drives a real picker inside a Panel and checks three results after each action: what the
// callback received, what was stored as recent, and whether the picker is still open. The
// temporary folder is a member so that it outlives all the tests that keep settings in it.
class PickerTest : public QObject {
    Q_OBJECT
    QTemporaryDir config;

  private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("Wispel"));
        QCoreApplication::setApplicationName(QStringLiteral("Wispel Notes picker test"));
        // The path affects only QSettings objects created afterwards, so it is set before the
        // first test. It keeps the tests away from the user's own preferences.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    }
    // Runs before every test, so recent colours from one test do not show up in the next.
    void init() { storeRaw(QString()); }
    // Runs after every test, also a failed one, so no picker stays open for the next.
    void cleanup() { closeColourPicker(); }

    void draggingThenCancellingPicksNothing() {
        Panel p;
        QVERIFY(p.show());
        ColourPicker* picker = p.open();
        QVERIFY(picker && picker->isVisible());
        QCOMPARE(picker->currentCode(), QStringLiteral("#336699"));
        p.drag(picker->shade());
        // The drag changes the colour shown in the picker and its code field at once. The callback
        // and the recent list must still be untouched after Cancel.
        QVERIFY(picker->currentCode() != QStringLiteral("#336699"));
        QCOMPARE(picker->codeField()->text(), picker->currentCode());
        QTest::mouseClick(p.button("pickerCancel"), Qt::LeftButton);
        QVERIFY(!openColourPicker());
        QVERIFY(p.picked.isEmpty());
        QVERIFY(readRecentColours().isEmpty());
        // Closing gives the focus back to the widget that opened the picker, so keyboard users
        // keep their place.
        QCOMPARE(QApplication::focusWidget(), p.swatch);
    }

    void useCommitsTheCurrentColourOnce() {
        Panel p;
        QVERIFY(p.show());
        ColourPicker* picker = p.open();
        p.drag(picker->shade());
        picker->hue()->setValue(200);
        // Read before the click, because the click closes the picker.
        const QString code = picker->currentCode();
        QTest::mouseClick(p.button("pickerUse"), Qt::LeftButton);
        // Comparing whole lists proves a single commit: neither the drag nor the hue change may
        // have added an entry.
        QCOMPARE(p.picked, QStringList{code});
        QCOMPARE(readRecentColours(), QStringList{code});
        QVERIFY(!openColourPicker());
        QCOMPARE(QApplication::focusWidget(), p.swatch);
    }

    void enterCommitsAndEscapeCancelsFromAnywhereInside_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("picks");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void enterCommitsAndEscapeCancelsFromAnywhereInside() {
        QFETCH(int, key);
        QFETCH(bool, picks);
        Panel p;
        QVERIFY(p.show());
        // The start colour is given in short form and comes back as #ff00aa, so the opening code
        // is normalised too.
        ColourPicker* picker = p.open(QStringLiteral("f0a"));
        // The slider has the focus, not a button or the code field, so the picker itself must act
        // on the key.
        picker->hue()->setFocus();
        QTest::keyClick(picker->hue(), Qt::Key(key));
        QVERIFY(!openColourPicker());
        QCOMPARE(p.picked, picks ? QStringList{"#ff00aa"} : QStringList{});
    }

    void aPressOutsideCancels() {
        Panel p;
        // Created before the window is shown, because a child added later would stay hidden. It is
        // outside the layout and placed in the top left corner.
        auto* other = new QPushButton(QStringLiteral("Elsewhere"), &p.window);
        other->move(5, 5);
        QVERIFY(p.show());
        ColourPicker* picker = p.open();
        QTest::mouseClick(picker->shade(), Qt::LeftButton, {}, QPoint(30, 30)); // inside: stays open
        QCOMPARE(openColourPicker(), picker);
        QTest::mouseClick(other, Qt::LeftButton);
        QVERIFY(!openColourPicker());
        QVERIFY(p.picked.isEmpty());
    }

    void typedCodesSetTheColourOnlyWhenComplete() {
        Panel p;
        QVERIFY(p.show());
        ColourPicker* picker = p.open(QStringLiteral("#000000"));
        QLineEdit* field = picker->codeField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("F0A"));
        // The field keeps the three digits although the colour is already #ff00aa. Replacing the
        // text now would disturb someone still typing six digits.
        QCOMPARE(field->text(), QStringLiteral("f0a")); // shown in lower case, kept as typed
        QCOMPARE(picker->currentCode(), QStringLiteral("#ff00aa"));
        QCOMPARE(field->property("invalid").toBool(), false);

        // Pasted at once: a hash and five digits.
        field->selectAll();
        // Typed key by key, this would pass through the three-digit #123, which could set a colour
        // on the way. Pasting goes straight to the incomplete code.
        QGuiApplication::clipboard()->setText(QStringLiteral("#12345"));
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("#12345"));
        QCOMPARE(field->property("invalid").toBool(), true);
        // An incomplete code marks the field but leaves the last complete colour in force.
        QCOMPARE(picker->currentCode(), QStringLiteral("#ff00aa"));
        QTest::keyClicks(field, QStringLiteral("6"));
        QCOMPARE(field->property("invalid").toBool(), false);
        QCOMPARE(picker->currentCode(), QStringLiteral("#123456"));

        // Leaving a half-typed box clears the mark and shows the current colour.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->property("invalid").toBool(), true);
        // Moving the focus away is what ends the editing. The colour is still #123456, and the
        // field is filled from it.
        picker->shade()->setFocus();
        QCOMPARE(field->property("invalid").toBool(), false);
        QCOMPARE(field->text(), QStringLiteral("#123456"));
    }

    void arrowKeysMoveTheShade() {
        Panel p;
        QVERIFY(p.show());
        ColourPicker* picker = p.open(QStringLiteral("#808080")); // s 0, v ≈ 0.5
        ShadeSquare* square = picker->shade();
        square->setFocus();
        // Kept because 128 / 255 is about 0.502 and not exactly 0.5, so the step is checked
        // against the real start.
        const double v = square->value();
        QTest::keyClick(square, Qt::Key_Right);
        QVERIFY(qAbs(square->saturation() - 0.02) < 1e-9);
        // A plain arrow key moves by 0.02, and with Shift by 0.1.
        QTest::keyClick(square, Qt::Key_Up, Qt::ShiftModifier);
        QVERIFY(qAbs(square->value() - (v + 0.1)) < 1e-9);
        // 0.02 - 0.1 would be negative, so the saturation stops at 0.
        QTest::keyClick(square, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(square->saturation(), 0.0); // held at the edge
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(square);
        QCOMPARE(a->role(), QAccessible::Slider);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Shade"));
        // The square has two dimensions but reports one number, its value in percent: here about
        // 0.602, read out as 60. The text below gives the full colour code.
        QCOMPARE(a->valueInterface()->currentValue().toInt(), qRound(square->value() * 100));
        QCOMPARE(a->text(QAccessible::Value), picker->currentCode());
        QCOMPARE(picker->hue()->accessibleName(), QStringLiteral("Hue"));
        // Hue is a circle, so 360 would be the same colour as 0.
        QCOMPARE(picker->hue()->maximum(), 359);
    }

    void recentSwatchesCommitAtOnceAndMoveToTheFront() {
        // Reading tidies the stored list: the invalid entry is dropped, ABC becomes #aabbcc and
        // the second #111111 is left out. The order of the rest is kept.
        storeRaw(QStringLiteral(R"(["#111111","not a colour","ABC","#111111","#222222"])"));
        QCOMPARE(readRecentColours(), (QStringList{"#111111", "#aabbcc", "#222222"}));
        Panel p;
        QVERIFY(p.show());
        ColourPicker* picker = p.open();
        const QList<QAbstractButton*> swatches = picker->recentSwatches();
        QCOMPARE(swatches.size(), 3);
        QCOMPARE(swatches[2]->accessibleName(), QStringLiteral("Use #222222"));
        QCOMPARE(swatches[2]->toolTip(), QStringLiteral("#222222"));
        // A press without a release is sent, because a recent swatch commits on the press.
        QTest::mousePress(swatches[2], Qt::LeftButton);
        QVERIFY(!openColourPicker());
        QCOMPARE(p.picked, QStringList{"#222222"});
        QCOMPARE(readRecentColours(), (QStringList{"#222222", "#111111", "#aabbcc"}));
    }

    void aNinthColourPushesTheOldestOut() {
        Panel p;
        QVERIFY(p.show());
        for (int i = 1; i <= 9; ++i) {
            // Each commit closes the picker, so it is opened again for every colour.
            ColourPicker* picker = p.open();
            // Pads the number to two digits, giving #000001 to #000009.
            picker->commit(QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0')));
        }
        const QStringList recent = readRecentColours();
        QCOMPARE(recent.size(), RECENT_CAP);
        QCOMPARE(recent.first(), QStringLiteral("#000009"));
        QVERIFY(!recent.contains(QStringLiteral("#000001")));
        ColourPicker* picker = p.open();
        QCOMPARE(picker->recentSwatches().size(), 8);
        picker->commit(QStringLiteral("not a colour"));
        QCOMPARE(openColourPicker(), picker); // nothing committed, still open
    }

    void opensAboveItsAnchorAndFollowsTheWindow() {
        Panel p;
        QVERIFY(p.show());
        ColourPicker* picker = p.open();
        // The anchor is mapped into the window's coordinates, so that it can be compared with the
        // picker's geometry.
        const QRect anchor(p.swatch->mapTo(&p.window, QPoint()), p.swatch->size());
        const QRect panel = picker->geometry();
        QVERIFY(panel.bottom() < anchor.top());
        QVERIFY(panel.top() >= 0);
        p.window.resize(600, 700);
        // Layout and placement may follow the resize through the event loop, so the check is
        // repeated until it holds or times out.
        QTRY_COMPARE(picker->geometry().top(), panel.top() + 200); // the anchor moved down 200 pixels
        QVERIFY(picker->geometry().bottom() < p.swatch->mapTo(&p.window, QPoint()).y());
    }

    void withoutAStoreThePickerStillWorks() {
        // The preference file is a folder: nothing can be read or written.
        QTemporaryDir broken;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, broken.path());
        // Makes a folder with the very name the settings file would have, so the file cannot be
        // opened or created.
        QDir(broken.path())
            .mkpath(QCoreApplication::organizationName() + QLatin1Char('/') +
                    QCoreApplication::applicationName() + QStringLiteral(".ini"));
        Panel p;
        QVERIFY(p.show());
        ColourPicker* picker = p.open();
        QVERIFY(picker->recentSwatches().isEmpty());
        QTest::mouseClick(p.button("pickerUse"), Qt::LeftButton);
        // The colour is still delivered although it cannot be remembered. The next line confirms
        // that nothing was stored.
        QCOMPARE(p.picked, QStringList{"#336699"});
        QVERIFY(readRecentColours().isEmpty());
        // Points the settings back to the folder shared by the tests.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    }
};

// Widgets, focus and the clipboard need a full QApplication, which this macro creates.
QTEST_MAIN(PickerTest)
#include "tst_picker.moc"
