// The tool panel's docks (restored, cycled by a click on the grip, chosen by a drag, abandoned with Escape),
// the text panel fitting or wrapping in each of them, and the colour palettes inside it (added colours,
// lighting, focus). Pointer events go through the window
// system, so the grip's hold on the pointer is what routes a drag.
#define QTEST_QPA_MOUSE_HANDLING
#include "colourpick/colour_picker.h"
#include "dropdown/dropdown.h"
#include "dropdown/select_button.h"
#include "editor/colour_palette.h"
#include "editor/text_panel.h"
#include "editor/tool_grip.h"
#include "editor/tool_panel.h"
#include "store/device_prefs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace wn;

Q_DECLARE_METATYPE(wn::Dock)

namespace {

const QVector<PresetColour> TEXT_PRESETS = {{QStringLiteral("Black"), QStringLiteral("#000000")},
                                            {QStringLiteral("Blue"), QStringLiteral("#1d4ed8")},
                                            {QStringLiteral("Red"), QStringLiteral("#c02626")},
                                            {QStringLiteral("Green"), QStringLiteral("#15803d")}};

QString jsonList(const QStringList& codes) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact));
}

// A toolbar with its centre zone over a page area, as in the workspace, and a tool panel showing settings.
struct Window {
    QTemporaryDir dir;
    DevicePrefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    QWidget window;
    QWidget* toolbarDock = new QWidget(&window);
    QScrollArea* pageArea = new QScrollArea(&window);
    QLineEdit* answer = new QLineEdit(&window);
    std::unique_ptr<ToolPanel> panel;
    QWidget* settings = new QWidget;
    QPushButton* control = new QPushButton(QStringLiteral("Bold"), settings);

    explicit Window(std::optional<QString> storedDock = std::nullopt) {
        if (storedDock) prefs.setValue(prefs::TOOL_DOCK, *storedDock);
        auto* col = new QVBoxLayout(&window);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto* toolbar = new QFrame(&window);
        toolbar->setFixedHeight(50);
        auto* row = new QHBoxLayout(toolbar);
        row->setContentsMargins(10, 0, 12, 0);
        answer->setFixedWidth(160);
        row->addWidget(answer);
        toolbarDock->setParent(toolbar);
        row->addWidget(toolbarDock, 1);
        col->addWidget(toolbar);
        col->addWidget(pageArea, 1);
        auto* controls = new QHBoxLayout(settings);
        controls->setContentsMargins(0, 0, 0, 0);
        controls->addWidget(control);
        panel = std::make_unique<ToolPanel>(toolbarDock, pageArea, prefs);
        panel->addSettings(QStringLiteral("text"), settings);
        panel->showSettings(QStringLiteral("text"));
        window.resize(900, 600);
    }
    // Shown, with the panel laid out around all it holds (each layout level takes a turn of the loop): one
    // line of it at least, no wider than that line.
    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([this] {
                   const QSize line = panel->sizeHint();
                   return panel->isHidden() ||
                          (panel->height() >= line.height() && panel->width() <= line.width());
               });
    }
    QString storedDock() const { return prefs.value(prefs::TOOL_DOCK).value_or(QString()); }
    QPoint inWindow(const QWidget* w, QPoint at = {}) const { return w->mapTo(&window, at); }
    QRect pageRect() const { return QRect(inWindow(pageArea), pageArea->size()); }
    // Where the panel sits in the window, whatever holds it.
    QRect panelRect() const { return QRect(inWindow(panel.get()), panel->size()); }
    QList<QWidget*> zones() const { return window.findChildren<QWidget*>(QStringLiteral("dockZone")); }
    QWidget* zone(Dock dock) const {
        for (QWidget* z : zones())
            if (z->property("dock") == dockKey(dock)) return z;
        return nullptr;
    }
    QWidget* highlighted() const {
        for (QWidget* z : zones())
            if (z->property("highlighted").toBool()) return z;
        return nullptr;
    }
    // Presses the grip in its middle and moves the pointer by `by` (in the window), holding it.
    QPoint pressAndMove(QPoint by) {
        const QPoint press(10, 16);
        QTest::mousePress(panel->grip(), Qt::LeftButton, {}, press);
        const QPoint at = inWindow(panel->grip(), press) + by;
        QTest::mouseMove(&window, at);
        return at;
    }
};

// The buttons, lists and swatches showing inside `panel`.
QList<QAbstractButton*> shownControls(const QWidget* panel) {
    QList<QAbstractButton*> shown;
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->isVisible()) shown.append(b);
    return shown;
}

// Where a panel in `dock` belongs: 16 pixels in from the page area's bottom corner, or in the toolbar.
void verifyDocked(const Window& w, Dock dock) {
    QCOMPARE(w.panel->dock(), dock);
    QVERIFY(w.panel->isVisible());
    if (dock == Dock::Toolbar) {
        // Over the toolbar's centre zone, centred on it, its one line within the toolbar.
        const QRect zone(w.inWindow(w.toolbarDock), w.toolbarDock->size()), panel = w.panelRect();
        QVERIFY(zone.contains(panel));
        QVERIFY(qAbs(panel.center().x() - zone.center().x()) <= 1);
        return;
    }
    QCOMPARE(w.panel->parentWidget(), w.pageArea);
    const QRect page = w.pageRect(), panel = w.panelRect();
    QCOMPARE(page.bottom() - panel.bottom(), DOCK_MARGIN);
    if (dock == Dock::BottomLeft)
        QCOMPARE(panel.left() - page.left(), DOCK_MARGIN);
    else
        QCOMPARE(page.right() - panel.right(), DOCK_MARGIN);
}

} // namespace

class ToolPanelTest : public QObject {
    Q_OBJECT
    QTemporaryDir config; // where the colour picker keeps its recent colours

  private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("Wispel"));
        QCoreApplication::setApplicationName(QStringLiteral("Wispel Notes tool panel test"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    }
    void cleanup() { closeColourPicker(); }

    // The stored dock is where the panel starts, kept placed as the page area changes size; anything
    // unrecognised means the toolbar. Its controls are all one height.
    void startsInTheStoredDock_data() {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<Dock>("dock");
        QTest::newRow("nothing stored") << std::optional<QString>() << Dock::Toolbar;
        QTest::newRow("bottom-left") << std::optional<QString>(QStringLiteral("bottom-left"))
                                     << Dock::BottomLeft;
        QTest::newRow("bottom-right")
            << std::optional<QString>(QStringLiteral("bottom-right")) << Dock::BottomRight;
        QTest::newRow("unknown") << std::optional<QString>(QStringLiteral("top-middle")) << Dock::Toolbar;
    }
    void startsInTheStoredDock() {
        QFETCH(std::optional<QString>, stored);
        QFETCH(Dock, dock);
        Window w(stored);
        QVERIFY(w.show());
        verifyDocked(w, dock);
        QCOMPARE(w.control->height(), PANEL_CONTROL_HEIGHT);
        w.window.resize(760, 480);
        QTRY_COMPARE(w.pageArea->height(), 480 - 50);
        verifyDocked(w, dock);
    }

    // With no settings showing the frame hides entirely, wherever it is docked.
    void hidesWhenNoSettingsShow() {
        Window w(QStringLiteral("bottom-right"));
        QVERIFY(w.show());
        w.panel->showSettings(QString());
        QVERIFY(!w.panel->isVisible());
        w.panel->setDock(Dock::Toolbar);
        QVERIFY(!w.panel->isVisible());
        w.panel->showSettings(QStringLiteral("text"));
        verifyDocked(w, Dock::Toolbar);
    }

    // A click on the grip, even one that wobbles less than 4 pixels, moves the panel to the next dock and
    // stores it; the last dock is followed by the first.
    void aClickOnTheGripCyclesTheDock_data() {
        QTest::addColumn<QPoint>("wobble");
        QTest::newRow("still") << QPoint(0, 0);
        QTest::newRow("3 px wobble") << QPoint(3, -3);
    }
    void aClickOnTheGripCyclesTheDock() {
        QFETCH(QPoint, wobble);
        Window w;
        QVERIFY(w.show());
        for (Dock next : {Dock::BottomLeft, Dock::BottomRight, Dock::Toolbar}) {
            const QPoint at = w.pressAndMove(wobble);
            QVERIFY(!w.panel->inFlight());
            QVERIFY(w.zones().isEmpty());
            QTest::mouseRelease(&w.window, Qt::LeftButton, {}, at);
            verifyDocked(w, next);
            QCOMPARE(w.storedDock(), dockKey(next));
        }
    }

    // A drag shows the veil and the zones, the panel follows the pointer keeping its grab offset and width,
    // and the release docks it at the zone under the pointer or else the nearest one, without cycling.
    void aDragDocksAtTheNearestZone_data() {
        QTest::addColumn<QPointF>("release"); // as fractions of the page area
        QTest::addColumn<Dock>("dock");
        QTest::newRow("low, nearer the left") << QPointF(0.4, 0.97) << Dock::BottomLeft;
        QTest::newRow("low, nearer the right") << QPointF(0.62, 0.97) << Dock::BottomRight;
        QTest::newRow("mid page, nearer the top") << QPointF(0.5, 0.25) << Dock::Toolbar;
    }
    void aDragDocksAtTheNearestZone() {
        QFETCH(QPointF, release);
        QFETCH(Dock, dock);
        Window w;
        QVERIFY(w.show());
        const QRect before = w.panelRect();
        const QPoint start = w.pressAndMove(QPoint(0, 4));
        QVERIFY(w.panel->inFlight());
        QCOMPARE(w.zones().size(), DOCK_COUNT);
        QWidget* veil = w.window.findChild<QWidget*>(QStringLiteral("dockVeil"));
        QVERIFY(veil && veil->isVisible());
        QCOMPARE(veil->geometry(), w.pageRect());
        QCOMPARE(w.highlighted(), w.zone(Dock::Toolbar));
        QCOMPARE(w.zone(Dock::BottomLeft)->size(), before.size());

        const QRect page = w.pageRect();
        const QPoint end(page.left() + int(release.x() * page.width()),
                         page.top() + int(release.y() * page.height()));
        QTest::mouseMove(&w.window, end);
        QCOMPARE(w.panelRect().topLeft() - before.topLeft(), end - start + QPoint(0, 4));
        QCOMPARE(w.panelRect().width(), before.width());
        QCOMPARE(w.highlighted(), w.zone(dock));
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, end);

        verifyDocked(w, dock);
        QCOMPARE(w.storedDock(), dockKey(dock));
        QVERIFY(!w.panel->inFlight());
        QVERIFY(w.zones().isEmpty());
        QVERIFY(!w.window.findChild<QWidget*>(QStringLiteral("dockVeil")));
    }

    // Escape during a drag is taken before any shortcut sees it and sends the panel back where it was; the
    // release that follows does nothing. Losing the window does the same.
    void escapeSendsAFlightBack() {
        Window w(QStringLiteral("bottom-right"));
        QVERIFY(w.show());
        QShortcut escape(Qt::Key_Escape, &w.window);
        QSignalSpy escapes(&escape, &QShortcut::activated);
        w.answer->setFocus();
        const QRect before = w.panelRect();
        const QPoint at = w.pressAndMove(QPoint(-200, -150));
        QVERIFY(w.panel->inFlight());
        QTest::keyClick(w.answer, Qt::Key_Escape);
        QCOMPARE(escapes.count(), 0);
        QVERIFY(!w.panel->inFlight());
        QVERIFY(w.zones().isEmpty());
        verifyDocked(w, Dock::BottomRight);
        QCOMPARE(w.panelRect(), before);
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, at);
        verifyDocked(w, Dock::BottomRight);
        QCOMPARE(w.storedDock(), QStringLiteral("bottom-right"));
        QTest::keyClick(w.answer, Qt::Key_Escape);
        QCOMPARE(escapes.count(), 1);

        // Leaving the window mid-drag ends it the same way.
        const QPoint again = w.pressAndMove(QPoint(-200, -150));
        QVERIFY(w.panel->inFlight());
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&w.window, &deactivate);
        QVERIFY(!w.panel->inFlight());
        QVERIFY(w.zones().isEmpty());
        QCOMPARE(w.panelRect(), before);
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, again);
        verifyDocked(w, Dock::BottomRight);
    }

    // In every dock at every width the window allows, the text panel keeps to the window, and no control of
    // it is squeezed or laid over another: where one line does not fit, they wrap. The lists show each choice
    // whole.
    void theTextPanelFitsOrWraps_data() {
        QTest::addColumn<Dock>("dock");
        QTest::addColumn<int>("width");
        for (const int width : {860, 880, 1000, 1280})
            for (const Dock dock : {Dock::Toolbar, Dock::BottomLeft, Dock::BottomRight})
                QTest::addRow("%s, %d", qPrintable(dockKey(dock)), width) << dock << width;
    }
    void theTextPanelFitsOrWraps() {
        QFETCH(Dock, dock);
        QFETCH(int, width);
        Window w(dockKey(dock));
        w.answer->setFixedWidth(590); // the toolbar's other two zones, as wide as the workspace's
        auto* text = new TextPanel(ANSWER_FONTS(), w.prefs);
        w.panel->addSettings(QStringLiteral("words"), text);
        w.panel->showSettings(QStringLiteral("words"));
        w.window.resize(width, 560);
        QVERIFY(w.show());
        QTRY_VERIFY(QRect(QPoint(), w.window.size()).contains(w.panelRect()));
        const QList<QAbstractButton*> controls = shownControls(text);
        QCOMPARE(controls.size(), 2 + 2 + 4 + 5);
        for (QAbstractButton* a : controls) {
            const QRect r(w.inWindow(a), a->size());
            QVERIFY2(w.panelRect().contains(r), qPrintable(a->objectName()));
            const int natural = qBound(a->minimumWidth(), a->sizeHint().width(), a->maximumWidth());
            QVERIFY2(a->width() >= natural, qPrintable(a->objectName()));
            for (QAbstractButton* b : controls)
                if (a != b)
                    QVERIFY2(!r.intersects(QRect(w.inWindow(b), b->size())), qPrintable(a->objectName()));
        }
        for (const char* name : {"textStyleSel", "textFamilySel"}) {
            auto* list = text->findChild<QComboBox*>(QString::fromLatin1(name));
            for (int i = 0; i < list->count(); ++i) {
                if (!(list->model()->flags(list->model()->index(i, 0)) & Qt::ItemIsEnabled)) continue;
                list->setCurrentIndex(i);
                QCOMPARE(selectButtonOf(list)->shownText(), list->itemText(i));
            }
        }
    }

    // The font list shows the face in use, never the heading of its group, also after the user's own fonts
    // are added and when the list changes without telling anyone.
    void theFontListShowsTheFace() {
        Window w;
        TextPanel text(ANSWER_FONTS(), w.prefs);
        auto* family = text.findChild<QComboBox*>(QStringLiteral("textFamilySel"));
        QCOMPARE(selectButtonOf(family)->shownText(), QStringLiteral("Sans"));
        text.showFormatting(TextOptions{});
        text.setFonts(ANSWER_FONTS() + QVector<FontChoice>{{"custom:dyslexic", "Dyslexic", "Your fonts"}});
        text.showFormatting(TextOptions{});
        QCOMPARE(selectButtonOf(family)->shownText(), QStringLiteral("Sans"));
        {
            const QSignalBlocker quiet(family);
            family->setCurrentIndex(family->findData(QStringLiteral("serif")));
        }
        QCOMPARE(selectButtonOf(family)->shownText(), QStringLiteral("Serif"));
    }

    // Stored colours come back after the presets, at most four of them; a store that cannot be read gives
    // none.
    void restoresAddedColours_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("custom");
        QTest::newRow("two") << jsonList({"#112233", "#AABBCC"}) << QStringList{"#112233", "#aabbcc"};
        QTest::newRow("six: the first four")
            << jsonList({"#111111", "#222222", "#333333", "#444444", "#555555", "#666666"})
            << QStringList{"#111111", "#222222", "#333333", "#444444"};
        QTest::newRow("not a list") << QStringLiteral("#112233,#445566") << QStringList();
        QTest::newRow("not colours dropped") << jsonList({"blue", "#123456"}) << QStringList{"#123456"};
    }
    void restoresAddedColours() {
        QFETCH(QString, stored);
        QFETCH(QStringList, custom);
        Window w;
        w.prefs.setValue(prefs::CUSTOM_TEXT, stored);
        ColourPalette palette(TEXT_PRESETS, w.prefs, prefs::CUSTOM_TEXT);
        QCOMPARE(palette.customColours(), custom);
        const QList<QAbstractButton*> swatches = palette.swatches();
        QCOMPARE(swatches.size(), TEXT_PRESETS.size() + custom.size());
        QCOMPARE(swatches.first()->accessibleName(), QStringLiteral("Black"));
        for (int i = TEXT_PRESETS.size(); i < swatches.size(); ++i) {
            QCOMPARE(swatches[i]->accessibleName(), QStringLiteral("Custom colour"));
            QCOMPARE(swatches[i]->size(), swatches.first()->size());
        }
        QCOMPARE(palette.addButton()->toolTip(), QStringLiteral("Add a colour"));
    }

    // A fifth added colour pushes out the oldest added one, never a preset, goes to the target noted at the
    // press and is lit; the four remain for the next palette. Cancelling the picker changes nothing.
    void aFifthAddedColourDropsTheOldest() {
        Window w;
        const QStringList four{"#111111", "#222222", "#333333", "#444444"};
        w.prefs.setValue(prefs::CUSTOM_TEXT, jsonList(four));
        auto* palette = new ColourPalette(TEXT_PRESETS, w.prefs, prefs::CUSTOM_TEXT, w.settings);
        w.settings->layout()->addWidget(palette);
        QVERIFY(w.show());
        QStringList atPress, later;
        palette->setTarget([&] { return ColourApply([&](const QString& code) { atPress.append(code); }); });
        palette->setCurrent(QStringLiteral("#1d4ed8"));

        QTest::mousePress(palette->addButton(), Qt::LeftButton);
        QVERIFY(openColourPicker());
        QCOMPARE(openColourPicker()->currentCode(), QStringLiteral("#1d4ed8"));
        openColourPicker()->cancel();
        QTest::mouseRelease(palette->addButton(), Qt::LeftButton);
        QCOMPARE(palette->customColours(), four);
        QVERIFY(atPress.isEmpty());

        QTest::mousePress(palette->addButton(), Qt::LeftButton);
        palette->setTarget([&] { return ColourApply([&](const QString& code) { later.append(code); }); });
        openColourPicker()->commit(QStringLiteral("#555555"));
        QTest::mouseRelease(palette->addButton(), Qt::LeftButton);
        const QStringList kept{"#222222", "#333333", "#444444", "#555555"};
        QCOMPARE(palette->customColours(), kept);
        QCOMPARE(atPress, QStringList{"#555555"});
        QVERIFY(later.isEmpty());
        QCOMPARE(palette->current(), QStringLiteral("#555555"));
        const QList<QAbstractButton*> swatches = palette->swatches();
        QCOMPARE(swatches.size(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(swatches[i]->isChecked(), i == 7);
        QCOMPARE(swatches[3]->accessibleName(), QStringLiteral("Green"));
        QCOMPARE(palette->layout()->indexOf(palette->addButton()), 8);

        ColourPalette again(TEXT_PRESETS, w.prefs, prefs::CUSTOM_TEXT);
        QCOMPARE(again.customColours(), kept);
    }

    // Lighting a colour lights every swatch of it, presets and added ones alike, whatever the letter case.
    void lightsEverySwatchOfTheColour() {
        Window w;
        w.prefs.setValue(prefs::CUSTOM_TEXT, jsonList({"#1D4ED8", "#123456"}));
        ColourPalette palette(TEXT_PRESETS, w.prefs, prefs::CUSTOM_TEXT);
        palette.setCurrent(QStringLiteral("#1D4ed8"));
        QList<bool> lit;
        for (QAbstractButton* swatch : palette.swatches())
            lit.append(swatch->isChecked());
        QCOMPARE(lit, (QList<bool>{false, true, false, false, true, false}));
        QVERIFY(palette.swatches()[1]->isCheckable());
    }

    // Pressing a swatch applies its colour at once and leaves the keyboard with the answer being typed in.
    void aSwatchPressKeepsTheKeyboard() {
        Window w;
        auto* palette = new ColourPalette(TEXT_PRESETS, w.prefs, prefs::CUSTOM_TEXT, w.settings);
        w.settings->layout()->addWidget(palette);
        QVERIFY(w.show());
        QStringList applied;
        palette->setTarget([&] { return ColourApply([&](const QString& code) { applied.append(code); }); });
        w.answer->setFocus();
        QVERIFY(w.answer->hasFocus());
        QTest::mousePress(palette->swatches()[2], Qt::LeftButton);
        QCOMPARE(applied, QStringList{"#c02626"});
        QVERIFY(palette->swatches()[2]->isChecked());
        QTest::mouseRelease(palette->swatches()[2], Qt::LeftButton);
        QVERIFY(w.answer->hasFocus());
        QCOMPARE(applied.size(), 1);
    }
};

QTEST_MAIN(ToolPanelTest)
#include "tst_tool_panel.moc"
