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
#include <algorithm>

namespace wn {

static constexpr int PADDING = 4;

// The nearest widget holding both `a` and `b`.
static QWidget* commonAncestor(QWidget* a, QWidget* b) {
    for (QWidget* w = a; w; w = w->parentWidget())
        if (w->isAncestorOf(b)) return w;
    return a->window();
}

// Where a panel of `panel` size sits in `dock` (one of the bottom ones) of an area of `area` size.
static QPoint floatingCorner(Dock dock, QSize area, QSize panel) {
    const int y = area.height() - DOCK_MARGIN - panel.height();
    const int x = dock == Dock::BottomLeft ? DOCK_MARGIN : area.width() - DOCK_MARGIN - panel.width();
    return {x, y};
}

ToolPanel::ToolPanel(QWidget* toolbarDock, QWidget* pageArea, DevicePrefs& prefs)
    : toolbarDock_(toolbarDock), pageArea_(pageArea), host_(commonAncestor(toolbarDock, pageArea)),
      prefs_(prefs), dock_(dockFromKey(prefs.value(prefs::TOOL_DOCK).value_or(QString()))) {
    setObjectName(QStringLiteral("toolPanel"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(PADDING, PADDING, PADDING + 2, PADDING);
    row_->setSpacing(6);
    grip_ = new ToolGrip(this);
    row_->addWidget(grip_, 0, Qt::AlignTop);
    connect(grip_, &QAbstractButton::clicked, this, [this] { setDock(nextDock(dock_)); });
    connect(grip_, &ToolGrip::dragStarted, this, &ToolPanel::beginFlight);
    connect(grip_, &ToolGrip::dragMoved, this, &ToolPanel::fly);
    connect(grip_, &ToolGrip::dragEnded, this, [this](QPoint at) {
        fly(at);
        land(true);
    });
    // Docked in the toolbar it floats over the toolbar's centre zone, so it follows that zone wherever it
    // goes.
    for (QWidget* w = toolbarDock; w && w != host_; w = w->parentWidget())
        w->installEventFilter(this);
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
    if (flight_) return;
    setVisible(!shown_.isEmpty());
    fit();
}

void ToolPanel::setDock(Dock dock) {
    dock_ = dock;
    place();
    prefs_.setValue(prefs::TOOL_DOCK, dockKey(dock));
}

void ToolPanel::place() {
    if (dock_ == Dock::Toolbar) {
        if (!toolbarDock_ || !host_) return;
        setParent(host_);
    } else {
        if (!pageArea_) return;
        setParent(pageArea_);
    }
    fit();
    setVisible(!shown_.isEmpty());
}

QSize ToolPanel::sizeWithin(int room) const {
    const QSize line = sizeHint();
    int width = std::clamp(room, minimumSizeHint().width(), line.width());
    const int height = std::max(line.height(), heightForWidth(width));
    // Wrapped, it is no wider than its lines need.
    for (int narrowest = minimumSizeHint().width(); narrowest < width;) {
        const int middle = (narrowest + width) / 2;
        if (heightForWidth(middle) > height)
            narrowest = middle + 1;
        else
            width = middle;
    }
    return {width, height};
}

void ToolPanel::setShadow(bool on) {
    if (!on) return setGraphicsEffect(nullptr);
    if (graphicsEffect()) return;
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 55));
    setGraphicsEffect(shadow);
}

void ToolPanel::fit() {
    if (dock_ == Dock::Toolbar) {
        if (!toolbarDock_ || parentWidget() != host_) return;
        // Centred on the zone, its first line where a lone line would sit; further lines hang over the page.
        const QSize size = sizeWithin(toolbarDock_->width());
        const QRect zone(toolbarDock_->mapTo(host_, QPoint(0, 0)), toolbarDock_->size());
        setGeometry(QRect(QPoint(zone.left() + (zone.width() - size.width()) / 2,
                                 zone.top() + (zone.height() - sizeHint().height()) / 2),
                          size));
        setShadow(size.height() > sizeHint().height());
    } else {
        if (!pageArea_ || parentWidget() != pageArea_) return;
        resize(sizeWithin(pageArea_->width() - 2 * DOCK_MARGIN));
        move(floatingCorner(dock_, pageArea_->size(), size()));
        setShadow(true);
    }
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
    // No layout holds the panel: it follows its contents' size itself.
    if (event->type() == QEvent::LayoutRequest && !flight_) fit();
    return QFrame::event(event);
}

bool ToolPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!flight_) {
        // The toolbar's zone or the page area moved or changed size.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) fit();
        return false;
    }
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
