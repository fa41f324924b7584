#pragma once
// The Eraser's settings: its two modes, "Object" (on at start) and "Partial"; exactly the chosen one is lit.
#include <QFrame>

class QAbstractButton;

namespace wn {

class EraserTool;
class ModeButtons;

class ErasePanel : public QFrame {
    Q_OBJECT
  public:
    ErasePanel(EraserTool& tool, QWidget* parent = nullptr);

    QAbstractButton* objectMode() const;
    QAbstractButton* partialMode() const;

  private:
    void showMode();

    EraserTool& tool_;
    ModeButtons* modes_;
};

} // namespace wn
