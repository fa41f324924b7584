#pragma once
// The Shapes tool's settings: the kind ("Line", "Arrow", "Box", "Circle", each with its picture), the shape
// colours (the presets, then the user's own) and "Fill".
#include <QFrame>

class QCheckBox;

namespace wn {

class ColourPalette;
class DevicePrefs;
class ModeButtons;
class ShapeTool;

class ShapePanel : public QFrame {
    Q_OBJECT
  public:
    ShapePanel(ShapeTool& tool, DevicePrefs& prefs, QWidget* parent = nullptr);

    ModeButtons* kinds() const { return kinds_; }
    ColourPalette* colours() const { return colours_; }
    QCheckBox* fill() const { return fill_; }

  private:
    void showSettings();

    ShapeTool& tool_;
    ModeButtons* kinds_;
    ColourPalette* colours_;
    QCheckBox* fill_;
};

} // namespace wn
