#pragma once
// The picker's hue slider ("Hue", 0 to 359 in steps of 1): a 12-pixel rainbow track with a round white thumb.
#include <QSlider>

namespace wn {

class HueSlider : public QSlider {
    Q_OBJECT
  public:
    static constexpr int TRACK = 12, THUMB = 16;
    explicit HueSlider(QWidget* parent = nullptr);
    // The thumb's centre for a hue, and the hue under a horizontal position.
    double thumbCentre(int hue) const;
    int hueAt(double x) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace wn
