#pragma once
// One drag of the tool panel between its docks. While it lasts a veil (`dockVeil`) dims and blurs the page
// area and three landing zones show where the panel would sit in each dock, at its size. The zone under the
// pointer is highlighted, else the nearest one, so a release anywhere lands somewhere sensible.
#include "editor/tool_docks.h"

#include <QPointer>
#include <QRect>
#include <array>

class QWidget;

namespace wn {

class LandingZone;

using DockZones = std::array<QRect, DOCK_COUNT>;

// The zone holding `at`, else the one nearest to it (by distance to its rectangle).
Dock zoneFor(const DockZones& zones, QPoint at);

class DockFlight {
  public:
    // `zones` and everything after are in `window`'s coordinates.
    DockFlight(QWidget* window, QWidget* pageArea, const DockZones& zones, QPoint pointer);
    ~DockFlight();
    DockFlight(const DockFlight&) = delete;
    DockFlight& operator=(const DockFlight&) = delete;

    void track(QPoint pointer);
    Dock highlighted() const { return highlighted_; }

  private:
    DockZones rects_;
    QPointer<QWidget> veil_;
    std::array<QPointer<LandingZone>, DOCK_COUNT> zones_;
    Dock highlighted_ = Dock::Toolbar;
};

} // namespace wn
