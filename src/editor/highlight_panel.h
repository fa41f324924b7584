#pragma once
// The Highlight tool's settings: "Highlight" or "Underline", and the marker colours (the presets, then the
// user's own).
#include <QFrame>

namespace wn {

class ColourPalette;
class DevicePrefs;
class HighlightTool;
class ModeButtons;

class HighlightPanel : public QFrame {
    Q_OBJECT
  public:
    HighlightPanel(HighlightTool& tool, DevicePrefs& prefs, QWidget* parent = nullptr);

    ModeButtons* modes() const { return modes_; }
    ColourPalette* colours() const { return colours_; }

  private:
    void showSettings();

    HighlightTool& tool_;
    ModeButtons* modes_;
    ColourPalette* colours_;
};

} // namespace wn
