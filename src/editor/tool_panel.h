#pragma once
// The one tool panel (`toolPanel`): the grip at its left end, then each tool's settings, of which exactly
// one shows (the active tool's, while its options are open); with none showing the frame hides entirely.
// It sits in one of three docks: over the toolbar's centre zone, or floating over the page area at its
// bottom left or bottom right. Where one line of controls does not fit, they wrap onto more lines, which in
// the toolbar hang over the top of the page, since nothing the panel does may change the toolbar's height.
// The dock is kept in the device preferences (`wn-tool-dock`). The grip moves it: a click cycles to the next
// dock; a drag flies it to the landing zone it is released over, or the nearest; Escape during a drag, or the
// window losing the pointer, sends it back where it came from.
#include "editor/dock_flight.h"
#include "editor/tool_docks.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <memory>

class QHBoxLayout;

namespace wn {

class DevicePrefs;
class ToolGrip;

// The height of every control inside the panel, so it keeps one height whichever tool is in hand.
inline constexpr int PANEL_CONTROL_HEIGHT = 32;

class ToolPanel : public QFrame {
    Q_OBJECT
  public:
    // `toolbarDock`: the toolbar's centre zone; `pageArea`: what the bottom docks float over. Both belong to
    // one window. The panel starts in the stored dock, hidden until some tool's settings show.
    ToolPanel(QWidget* toolbarDock, QWidget* pageArea, DevicePrefs& prefs);
    ~ToolPanel() override;

    // Adds `tool`'s settings, hidden; every control in them is made PANEL_CONTROL_HEIGHT tall.
    void addSettings(const QString& tool, QWidget* settings);
    bool hasSettings(const QString& tool) const { return settings_.contains(tool); }
    // Shows `tool`'s settings alone; for a tool without any (or an empty key) the whole frame hides.
    void showSettings(const QString& tool);
    // The tool whose settings show, or empty.
    QString shownSettings() const { return shown_; }

    Dock dock() const { return dock_; }
    // Moves the panel into `dock` and stores the choice (a store that cannot be written is ignored).
    void setDock(Dock dock);
    ToolGrip* grip() const { return grip_; }
    bool inFlight() const { return flight_ != nullptr; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Puts the panel into dock_: over the toolbar's centre zone, or in its corner of the page area.
    void place();
    // Sizes and places it in its dock: one line when that fits, else wrapped to the room there is.
    void fit();
    // Its size at most `room` wide (never narrower than its widest group of controls).
    QSize sizeWithin(int room) const;
    // A shadow while it floats over the page.
    void setShadow(bool on);
    DockZones zones(QWidget* window, QSize panel) const;
    void beginFlight(QPoint pressGlobal);
    void fly(QPoint global);
    // Ends the flight: docked at the highlighted zone when dropped, else back in the dock it left.
    void land(bool dropped);
    void abandonFlight();

    QPointer<QWidget> toolbarDock_, pageArea_;
    QPointer<QWidget> host_; // holds both; the panel's parent while docked in the toolbar
    DevicePrefs& prefs_;
    ToolGrip* grip_;
    QHBoxLayout* row_;
    QHash<QString, QWidget*> settings_;
    QString shown_;
    Dock dock_;
    std::unique_ptr<DockFlight> flight_;
    QPoint grabOffset_; // the pointer's place inside the panel when the drag began
};

} // namespace wn
