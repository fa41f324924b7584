#include "editor/tool_panel.h"

#include "editor/tool_grip.h"
#include "store/device_prefs.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace wn {

static constexpr int PADDING = 4;

// Where a panel of `panel` size sits in `dock` (one of the bottom ones) of an area of `area` size.
static QPoint floatingCorner(Dock dock, QSize area, QSize panel) {
    const int y = area.height() - DOCK_MARGIN - panel.height();
    const int x = dock == Dock::BottomLeft ? DOCK_MARGIN : area.width() - DOCK_MARGIN - panel.width();
    return {x, y};
}

ToolPanel::ToolPanel(QWidget* toolbarDock, QWidget* pageArea, DevicePrefs& prefs)
    : toolbarDock_(toolbarDock), pageArea_(pageArea), prefs_(prefs),
      dock_(dockFromKey(prefs.value(prefs::TOOL_DOCK).value_or(QString()))) {
    setObjectName(QStringLiteral("toolPanel"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(PADDING, PADDING, PADDING + 2, PADDING);
    row_->setSpacing(6);
    grip_ = new ToolGrip(this);
    row_->addWidget(grip_);
    connect(grip_, &QAbstractButton::clicked, this, [this] { setDock(nextDock(dock_)); });
    connect(grip_, &ToolGrip::dragStarted, this, &ToolPanel::beginFlight);
    connect(grip_, &ToolGrip::dragMoved, this, &ToolPanel::fly);
    connect(grip_, &ToolGrip::dragEnded, this, [this](QPoint at) {
        fly(at);
        land(true);
    });
    if (!toolbarDock->layout()) {
        auto* holder = new QHBoxLayout(toolbarDock);
        holder->setContentsMargins(0, 0, 0, 0);
    }
    pageArea->installEventFilter(this);
    place();
}

ToolPanel::~ToolPanel() {
    qApp->removeEventFilter(this);
}

void ToolPanel::addSettings(const QString& tool, QWidget* settings) {
    settings->hide();
    const QList<QWidget*> inside = settings->findChildren<QWidget*>();
    for (QWidget* w : inside)
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            w->setFixedHeight(PANEL_CONTROL_HEIGHT);
    row_->addWidget(settings);
    settings_.insert(tool, settings);
}

void ToolPanel::showSettings(const QString& tool) {
    shown_ = settings_.contains(tool) ? tool : QString();
    for (auto it = settings_.cbegin(); it != settings_.cend(); ++it)
        it.value()->setVisible(it.key() == shown_);
    // Never an empty frame over the page; a panel in flight stays in the pointer's hand.
    if (!flight_) setVisible(!shown_.isEmpty());
    if (dock_ != Dock::Toolbar && !flight_) placeFloating();
}

void ToolPanel::setDock(Dock dock) {
    dock_ = dock;
    place();
    prefs_.setValue(prefs::TOOL_DOCK, dockKey(dock));
}

void ToolPanel::place() {
    if (dock_ == Dock::Toolbar) {
        if (!toolbarDock_) return;
        setGraphicsEffect(nullptr);
        setParent(toolbarDock_);
        toolbarDock_->layout()->addWidget(this);
        toolbarDock_->layout()->setAlignment(this, Qt::AlignCenter);
    } else {
        if (!pageArea_) return;
        setParent(pageArea_);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 6);
        shadow->setColor(QColor(0, 0, 0, 55));
        setGraphicsEffect(shadow);
        placeFloating();
    }
    setVisible(!shown_.isEmpty());
}

void ToolPanel::placeFloating() {
    if (!pageArea_ || parentWidget() != pageArea_) return;
    adjustSize();
    move(floatingCorner(dock_, pageArea_->size(), size()));
    raise();
}

DockZones ToolPanel::zones(QWidget* window, QSize panel) const {
    DockZones z;
    QRect toolbarZone(QPoint(0, 0), panel);
    if (toolbarDock_) toolbarZone.moveCenter(toolbarDock_->mapTo(window, toolbarDock_->rect().center()));
    z[int(Dock::Toolbar)] = toolbarZone;
    if (pageArea_) {
        const QPoint origin = pageArea_->mapTo(window, QPoint(0, 0));
        for (Dock d : {Dock::BottomLeft, Dock::BottomRight})
            z[int(d)] = QRect(origin + floatingCorner(d, pageArea_->size(), panel), panel);
    }
    return z;
}

void ToolPanel::beginFlight(QPoint pressGlobal) {
    if (!toolbarDock_ || !pageArea_) return;
    QWidget* window = toolbarDock_->window();
    const QSize panel = size();
    grabOffset_ = pressGlobal - mapToGlobal(QPoint(0, 0));
    const DockZones landing = zones(window, panel);
    const QPoint at = mapTo(window, QPoint(0, 0));
    // Lifted out of its dock into the window, where it can follow the pointer anywhere.
    setParent(window);
    setGraphicsEffect(nullptr);
    resize(panel);
    move(at);
    show();
    flight_ = std::make_unique<DockFlight>(window, pageArea_, landing, window->mapFromGlobal(pressGlobal));
    raise();
    // Leaving the dock let go of the pointer; hold it again for the rest of the drag.
    grip_->grabMouse(Qt::ClosedHandCursor);
    qApp->installEventFilter(this);
}

void ToolPanel::fly(QPoint global) {
    if (!flight_) return;
    const QPoint at = parentWidget()->mapFromGlobal(global);
    move(at - grabOffset_);
    flight_->track(at);
}

void ToolPanel::land(bool dropped) {
    if (!flight_) return;
    qApp->removeEventFilter(this);
    const Dock target = flight_->highlighted();
    flight_.reset();
    if (dropped)
        setDock(target);
    else
        place();
}

bool ToolPanel::event(QEvent* event) {
    // A floating panel has no layout around it to follow its contents' size.
    if (event->type() == QEvent::LayoutRequest && dock_ != Dock::Toolbar && !flight_) placeFloating();
    return QFrame::event(event);
}

bool ToolPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pageArea_ && event->type() == QEvent::Resize && !flight_) {
        placeFloating();
        return false;
    }
    if (!flight_) return false;
    // Leaving the window mid-drag takes the pointer away for good: the flight is abandoned.
    if (event->type() == QEvent::WindowDeactivate && watched == window()) {
        abandonFlight();
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    // Escape abandons the flight before anything else sees the key.
    if (event->type() == QEvent::KeyPress) abandonFlight();
    event->accept();
    return true;
}

void ToolPanel::abandonFlight() {
    grip_->abandon();
    land(false);
}

void ToolPanel::paintEvent(QPaintEvent*) {
    const ThemePalette& t = paletteInForce();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(t.border), 1));
    p.setBrush(QColor(t.surface));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace wn
