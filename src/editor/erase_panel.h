#pragma once
// The Eraser's settings: its two modes, "Object" (on at start) and "Partial"; exactly the chosen one is lit.
#include <QFrame>

class QAbstractButton;

namespace wn {

class EraserTool;

class ErasePanel : public QFrame {
    Q_OBJECT
  public:
    ErasePanel(EraserTool& tool, QWidget* parent = nullptr);

    QAbstractButton* objectMode() const { return object_; }
    QAbstractButton* partialMode() const { return partial_; }

  private:
    void showMode();

    EraserTool& tool_;
    QAbstractButton* object_;
    QAbstractButton* partial_;
};

} // namespace wn
