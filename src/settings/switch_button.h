#pragma once
// An on/off switch: a rounded track with a knob, the accent colour when on. It is a checkable button, so
// Space toggles it, and it tells assistive technology it is a switch.
#include <QAbstractButton>

namespace wn {

class SwitchButton : public QAbstractButton {
    Q_OBJECT
  public:
    SwitchButton(const QString& accessibleName, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 22}; }

  protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace wn
