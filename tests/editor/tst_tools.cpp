// Choosing tools: the tool in hand toggles its panel, Escape steps back a level at a time, single keys choose
// tools unless an answer is being typed in, one-shot tools never stay in hand, and the rail shows all of it.
// Also the rail's icons and the Text tool's cursor.
#include "colourpick/colour_picker.h"
#include "editor/tool_cursors.h"
#include "editor/tool_panel.h"
#include "editor/tool_rail.h"
#include "editor/tools.h"
#include "store/device_prefs.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace wn;

namespace {

// The rail beside a page area, a toolbar zone for the panel, Select and Text registered.
struct Workspace {
    QTemporaryDir dir;
    DevicePrefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    QWidget window;
    QWidget* toolbarDock = new QWidget(&window);
    QScrollArea* pageArea = new QScrollArea(&window);
    ToolRail* rail = new ToolRail(&window);
    ToolPanel* panel = new ToolPanel(toolbarDock, pageArea, prefs);
    Tools tools{rail, panel};
    QWidget* textSettings = new QWidget;
    bool typing = false;

    Workspace() {
        auto* col = new QVBoxLayout(&window);
        col->addWidget(toolbarDock);
        auto* row = new QHBoxLayout;
        row->addWidget(rail);
        row->addWidget(pageArea, 1);
        col->addLayout(row, 1);
        tools.addTool(selectTool());
        ToolEntry text = textTool();
        text.panel = textSettings;
        tools.addTool(text);
        tools.setTyping([this] { return typing; });
        window.resize(700, 500);
    }
    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QAbstractButton* button(const QString& tool) const { return rail->button(tool); }
    void click(const QString& tool) { QTest::mouseClick(button(tool), Qt::LeftButton); }
    // Tool in hand, panel open, and what the rail and the panel show agree with both.
    void verifyState(const QString& active, bool open) const {
        QCOMPARE(tools.activeTool(), active);
        QCOMPARE(tools.optionsOpen(), open);
        QCOMPARE(button(SELECT_TOOL)->isChecked(), active == SELECT_TOOL);
        QCOMPARE(button(TEXT_TOOL)->isChecked(), active == TEXT_TOOL);
        const bool textOpen = active == TEXT_TOOL && open;
        QCOMPARE(button(TEXT_TOOL)->property("expanded").toBool(), textOpen);
        QCOMPARE(QAccessible::queryAccessibleInterface(button(TEXT_TOOL))->state().expanded, textOpen);
        QVERIFY(!button(SELECT_TOOL)->property("expanded").isValid());
        QCOMPARE(panel->isVisible(), textOpen);
        QCOMPARE(textSettings->isVisible(), textOpen);
    }
};

QKeyEvent key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) {
    return QKeyEvent(QEvent::KeyPress, k, modifiers, QString(), autoRepeat);
}

} // namespace

class ToolsTest : public QObject {
    Q_OBJECT
    QTemporaryDir config; // where the colour picker keeps its recent colours

  private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("Wispel"));
        QCoreApplication::setApplicationName(QStringLiteral("Wispel Notes tools test"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    }

    // Select is in hand at the start. Choosing the tool in hand hides or shows its panel and keeps the tool;
    // only a change of tool is announced.
    void choosingTheToolInHandTogglesItsPanel() {
        Workspace w;
        QVERIFY(w.show());
        QSignalSpy changes(&w.tools, &Tools::toolChanged);
        QSignalSpy shown(&w.tools, &Tools::optionsShown);
        w.verifyState(SELECT_TOOL, false);
        w.click(TEXT_TOOL);
        w.verifyState(TEXT_TOOL, true);
        QCOMPARE(shown.count(), 1);
        w.click(TEXT_TOOL);
        w.verifyState(TEXT_TOOL, false);
        w.click(TEXT_TOOL);
        w.verifyState(TEXT_TOOL, true);
        QCOMPARE(shown.count(), 2);
        w.click(SELECT_TOOL);
        w.verifyState(SELECT_TOOL, false);
        w.click(SELECT_TOOL);
        w.verifyState(SELECT_TOOL, false);
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toString(), TEXT_TOOL);
        QCOMPARE(changes.at(1).at(0).toString(), SELECT_TOOL);
    }

    // Escape closes the open panel first, then gives the tool up for Select, then has nothing left to do.
    void escapeStepsBackOneLevel() {
        Workspace w;
        QVERIFY(w.show());
        w.tools.chooseTool(TEXT_TOOL);
        QSignalSpy changes(&w.tools, &Tools::toolChanged);
        QVERIFY(w.tools.escape());
        w.verifyState(TEXT_TOOL, false);
        QCOMPARE(changes.count(), 0);
        QVERIFY(w.tools.escape());
        w.verifyState(SELECT_TOOL, false);
        QCOMPARE(changes.count(), 1);
        QVERIFY(!w.tools.escape());
        w.verifyState(SELECT_TOOL, false);
    }

    // A tool's own letter with Alt chooses it, unless an answer is being typed in; the bare letter, which
    // typing produces, never does; a held key repeating does not toggle the panel again but is still the
    // tool's.
    void singleKeysChooseTools_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("active");
        const int alt = int(Qt::AltModifier);
        QTest::newRow("Alt+T") << int(Qt::Key_T) << alt << false << false << true << TEXT_TOOL;
        QTest::newRow("T alone") << int(Qt::Key_T) << 0 << false << false << false << SELECT_TOOL;
        QTest::newRow("Alt+T while typing") << int(Qt::Key_T) << alt << false << true << false << SELECT_TOOL;
        QTest::newRow("Ctrl+T") << int(Qt::Key_T) << int(Qt::ControlModifier) << false << false << false
                                << SELECT_TOOL;
        QTest::newRow("Shift+Alt+T") << int(Qt::Key_T) << (alt | int(Qt::ShiftModifier)) << false << false << false
                                     << SELECT_TOOL;
        QTest::newRow("Alt+T repeating") << int(Qt::Key_T) << alt << true << false << true << SELECT_TOOL;
        QTest::newRow("Alt+X, no tool's") << int(Qt::Key_X) << alt << false << false << false << SELECT_TOOL;
    }
    void singleKeysChooseTools() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, repeat);
        QFETCH(bool, typing);
        QFETCH(bool, handled);
        QFETCH(QString, active);
        Workspace w;
        w.typing = typing;
        const QKeyEvent event = ::key(Qt::Key(key), Qt::KeyboardModifiers(modifiers), repeat);
        QCOMPARE(w.tools.handleShortcut(&event), handled);
        QCOMPARE(w.tools.activeTool(), active);
        w.tools.chooseTool(TEXT_TOOL);
        w.typing = false;
        const QKeyEvent v = ::key(Qt::Key_V, Qt::AltModifier);
        QVERIFY(w.tools.handleShortcut(&v));
        QCOMPARE(w.tools.activeTool(), SELECT_TOOL);
    }

    // A one-shot runs its action and leaves the tool in hand, its panel and every button as they were.
    void aOneShotNeverStaysInHand() {
        Workspace w;
        QVERIFY(w.show());
        int runs = 0;
        ToolEntry image{QStringLiteral("image"),
                       QStringLiteral("Image"),
                       QStringLiteral("Insert a picture"),
                       Qt::Key_I,
                       selectTool().icon,
                       {},
                       [&] { ++runs; }};
        w.tools.addTool(image);
        w.tools.chooseTool(TEXT_TOOL);
        QSignalSpy changes(&w.tools, &Tools::toolChanged);
        w.click(QStringLiteral("image"));
        QCOMPARE(runs, 1);
        w.verifyState(TEXT_TOOL, true);
        QVERIFY(!w.button(QStringLiteral("image"))->isChecked());
        QCOMPARE(changes.count(), 0);
    }

    // Every refresh closes an open colour picker.
    void choosingClosesTheColourPicker() {
        Workspace w;
        QVERIFY(w.show());
        w.tools.chooseTool(TEXT_TOOL);
        QVERIFY(pickColour(
            QStringLiteral("#336699"), [](const QString&) {}, w.textSettings));
        w.click(TEXT_TOOL);
        QVERIFY(!openColourPicker());
    }

    // Each button carries its word and its tooltip followed by its key; the Text icon's stripe shows the
    // colour it is given.
    void railButtonsShowTheirToolsAndColours() {
        Workspace w;
        QVERIFY(w.show());
        QCOMPARE(w.rail->accessibleName(), QStringLiteral("Tools"));
        QCOMPARE(w.button(SELECT_TOOL)->toolTip(),
                 QStringLiteral("Read the page, select its text, tap anything to edit it (Alt+V)"));
        QCOMPARE(w.button(TEXT_TOOL)->toolTip(), QStringLiteral("Click anywhere to type (Alt+T)"));
        QCOMPARE(w.button(TEXT_TOOL)->text(), QStringLiteral("Text"));
        QCOMPARE(w.button(SELECT_TOOL)->focusPolicy(), Qt::TabFocus);
        // The stripe's middle, in the button: the 24-unit icon sits centred, 5 pixels down.
        const auto stripe = [&] {
            const QImage image = w.button(TEXT_TOOL)->grab().toImage();
            return image.pixelColor(QPoint(w.button(TEXT_TOOL)->width() / 2, 5 + 21) *
                                    image.devicePixelRatio());
        };
        QCOMPARE(stripe(), QColor(Qt::black));
        w.rail->setToolColour(TEXT_TOOL, QColor(0x1d, 0x4e, 0xd8));
        QCOMPARE(stripe(), QColor(0x1d, 0x4e, 0xd8));
    }

    // The Text cursor is drawn (an orange plus beside the beam) at the screen's pixel ratio, its hot spot in
    // the beam's middle.
    void theTextCursorIsDrawn() {
        const QCursor cursor = textToolCursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(9, 13));
        const QPixmap pixmap = cursor.pixmap();
        QCOMPARE(pixmap.devicePixelRatio(), qApp->devicePixelRatio());
        const QImage image = pixmap.toImage();
        const qreal r = pixmap.devicePixelRatio();
        QCOMPARE(image.pixelColor(QPointF(18 * r, 6 * r).toPoint()), QColor(0xe0, 0x7b, 0x00));
        QCOMPARE(image.pixelColor(QPointF(9 * r, 13 * r).toPoint()), QColor(0x1c, 0x1c, 0x1e));
        QCOMPARE(image.pixelColor(QPointF(1 * r, 13 * r).toPoint()).alpha(), 0);
    }
};

QTEST_MAIN(ToolsTest)
#include "tst_tools.moc"
