/*
 * Shows where a dragged panel can land: a veil over the page area and one outlined zone for each
 * dock, all children of the window. track() lights the zone nearest the pointer, as zoneFor()
 * finds it, and keeps that dock as the choice. The zones' rectangles and the pointer must both be
 * in the window's coordinates, since the same rectangles place the widgets and measure the
 * distances. Destroying the flight removes the widgets it made.
 */
#include "editor/dock_flight.h"

#include "ui/appearance.h"
#include "ui/stylesheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

namespace wn {

namespace {

// The page area as it looked when the flight began, blurred and dimmed.
class DockVeil : public QWidget {
  public:
    DockVeil(QWidget* window, QWidget* pageArea) : QWidget(window) {
        setObjectName(QStringLiteral("dockVeil"));
        // The veil covers the page area but must not take mouse events away from what lies beneath
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(QRect(pageArea->mapTo(window, QPoint(0, 0)), pageArea->size()));
        // Shrinking the snapshot and drawing it back smoothly at full size blurs it cheaply.
        const QPixmap snapshot = pageArea->grab();
        // An 800 by 600 snapshot shrinks to 100 by 75. With no snapshot the veil still dims the
        // area.
        if (!snapshot.isNull())
            blurred_ = snapshot.scaled(snapshot.size() / 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!blurred_.isNull()) p.drawPixmap(rect(), blurred_);
        p.fillRect(rect(), QColor(0, 0, 0, isDarkPalette(paletteInForce()) ? 110 : 70));
    }

  private:
    QPixmap blurred_;
};

} // namespace

// Where the panel would land: a dashed outline at the panel's size with the dock's name.
class LandingZone : public QWidget {
  public:
    LandingZone(Dock dock, const QRect& where, QWidget* window) : QWidget(window), label_(dockLabel(dock)) {
        setObjectName(QStringLiteral("dockZone"));
        setProperty("dock", dockKey(dock));
        setAccessibleName(label_);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(where);
    }
    void setHighlighted(bool on) {
        if (on == property("highlighted").toBool()) return;
        setProperty("highlighted", on);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const ThemePalette& t = paletteInForce();
        const bool on = property("highlighted").toBool();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen edge(QColor(on ? t.accent : t.text2), on ? 2 : 1.5);
        if (!on) edge.setDashPattern({4, 3});
        p.setPen(edge);
        p.setBrush(on ? accentBackground(t) : withAlpha(t.surface, 0.9));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(QColor(on ? t.accent : t.text));
        p.drawText(rect(), Qt::AlignCenter, label_);
    }

  private:
    QString label_;
};

// Gives 0 inside the rectangle, else the straight line to its nearest edge or corner: with right
// and bottom both at 99, the point (102, 103) is 3 and 4 away, so 5.
static double distanceTo(const QRect& r, QPoint at) {
    const int dx = std::max({r.left() - at.x(), 0, at.x() - r.right()});
    const int dy = std::max({r.top() - at.y(), 0, at.y() - r.bottom()});
    return std::hypot(dx, dy);
}

Dock zoneFor(const DockZones& zones, QPoint at) {
    int best = 0;
    // Only a strictly nearer zone replaces the best one, so at equal distance, as where zones
    // overlap, the lower-numbered dock is kept.
    for (int i = 1; i < DOCK_COUNT; ++i)
        if (distanceTo(zones[i], at) < distanceTo(zones[best], at)) best = i;
    return Dock(best);
}

DockFlight::DockFlight(QWidget* window, QWidget* pageArea, const DockZones& zones, QPoint pointer)
    : rects_(zones) {
    veil_ = new DockVeil(window, pageArea);
    veil_->show();
    veil_->raise();
    // Raised after the veil, so the zones lie above the blur.
    for (int i = 0; i < DOCK_COUNT; ++i) {
        zones_[i] = new LandingZone(Dock(i), zones[i], window);
        zones_[i]->show();
        zones_[i]->raise();
    }
    track(pointer);
}

DockFlight::~DockFlight() {
    delete veil_;
    // A zone already deleted along with the window reads as null here, and deleting null does
    // nothing.
    for (QPointer<LandingZone>& zone : zones_)
        delete zone;
}

void DockFlight::track(QPoint pointer) {
    highlighted_ = zoneFor(rects_, pointer);
    for (int i = 0; i < DOCK_COUNT; ++i)
        if (zones_[i]) zones_[i]->setHighlighted(Dock(i) == highlighted_);
}

} // namespace wn
