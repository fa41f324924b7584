/*
 * Builds the row of shape controls and keeps it in step with the tool, which owns the settings. A
 * choice goes to a ShapeTool setter, the tool answers with settingsChanged, and showSettings reads
 * the settings back into the controls. The panel stores no setting itself, so a change made
 * elsewhere through those setters shows here too.
 */
#include "editor/shape_panel.h"

#include "editor/colour_palette.h"
#include "editor/mode_buttons.h"
#include "editor/shape_tool.h"
#include "model/catalogues.h"
#include "store/device_prefs.h"
#include "ui/flow_row.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace wn {

namespace {

constexpr int ICON = 16; // pixels

// The kind's own picture, drawn as the shape itself would be.
QIcon kindIcon(const QString& kind) {
    // The pixmap is sized in device pixels but drawn in 16-unit coordinates: at a ratio of 2 it
    // holds 32 by 32 pixels, and the coordinates below still apply.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(ICON, ICON) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink = QGuiApplication::palette().color(QPalette::ButtonText);
    const bool flat = kind == SHAPE_LINE || kind == SHAPE_ARROW;
    // A line or arrow rises from lower left to upper right; the other kinds get opposite corners
    // of a 12 by 9 box, so an ellipse comes out wider than high.
    paintShape(p, kind, flat ? QPointF(2.5, 13.5) : QPointF(2, 3.5), flat ? QPointF(12.5, 3.5) : QPointF(14, 12.5),
               ink, 1.6, false);
    return QIcon(pixmap);
}

} // namespace

ShapePanel::ShapePanel(ShapeTool& tool, DevicePrefs& prefs, QWidget* parent) : QFrame(parent), tool_(tool) {
    setObjectName(QStringLiteral("shapeControls"));
    auto* flow = new FlowRow(this, 8, 4);

    kinds_ = new ModeButtons(QStringLiteral("shapeKinds"), QStringLiteral("Shape"), this);
    for (const CatalogueEntry& kind : SHAPE_KINDS())
        kinds_->add(kind.id, kind.name, kind.name, kindIcon(kind.id));
    connect(kinds_, &ModeButtons::chosen, &tool_, &ShapeTool::setKind);
    flow->addWidget(kinds_);

    colours_ = new ColourPalette({{QStringLiteral("Red"), SHAPE_RED},
                                  {QStringLiteral("Black"), QStringLiteral("#1c1c1e")},
                                  {QStringLiteral("Blue"), QStringLiteral("#2563a8")},
                                  {QStringLiteral("Green"), QStringLiteral("#248a3d")}},
                                 prefs, prefs::CUSTOM_SHAPE, this);
    colours_->setObjectName(QStringLiteral("shapeColours"));
    colours_->setToolTip(QStringLiteral("Shape colour"));
    colours_->setAccessibleName(QStringLiteral("Shape colour"));
    colours_->setTarget(
        [this]() -> ColourApply { return [this](const QString& code) { tool_.setColour(code); }; });
    flow->addWidget(colours_);

    fill_ = new QCheckBox(QStringLiteral("Fill"), this);
    fill_->setObjectName(QStringLiteral("shapeFilled"));
    fill_->setFocusPolicy(Qt::NoFocus);
    connect(fill_, &QCheckBox::toggled, &tool_, &ShapeTool::setFilled);
    flow->addWidget(fill_);

    connect(&tool_, &ShapeTool::settingsChanged, this, &ShapePanel::showSettings);
    showSettings();
}

void ShapePanel::showSettings() {
    kinds_->light(tool_.settings().kind);
    colours_->setCurrent(tool_.settings().colour);
    // Without the blocker a changed check would emit toggled, call setFilled and bring
    // settingsChanged back into this method.
    const QSignalBlocker quiet(fill_);
    fill_->setChecked(tool_.settings().filled);
}

} // namespace wn
