#pragma once
// The Draw tool's settings: the pen colours (the presets, then the user's own), the thickness slider with a
// dot of the pen's colour and size and its value, and "Clear page". The slider acts on every movement, so the
// dot grows under the finger.
#include <QFrame>
#include <functional>

class QLabel;
class QSlider;

namespace wn {

class ColourPalette;
class DevicePrefs;
class DrawTool;

inline const QString CLEAR_PAGE_QUESTION =
    QStringLiteral("Erase all drawing on this page? Only Ctrl+Z undoes this — use the eraser tool instead to "
                   "remove just part "
                   "of it.");

class DrawPanel : public QFrame {
    Q_OBJECT
  public:
    DrawPanel(DrawTool& tool, DevicePrefs& prefs, QWidget* parent = nullptr);

    // Asks before the page's drawing is cleared; replaceable by tests. True to clear.
    std::function<bool(const QString& question)> confirm;

    ColourPalette* colours() const { return colours_; }
    QSlider* thickness() const { return thickness_; }

  private:
    void showPen();

    DrawTool& tool_;
    ColourPalette* colours_;
    QSlider* thickness_;
    QWidget* dot_;
    QLabel* value_;
};

} // namespace wn
