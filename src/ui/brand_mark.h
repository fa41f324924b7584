#pragma once
// The program's mark (icons/wispel-notes.svg): an orange tile, a page and a tick written on it.
#include <QRectF>
#include <QWidget>

class QPainter;

namespace wn {

// Draws the mark into `box`; `tickShown` (0–1) reveals the tick from left to right, as if being written.
void paintBrandMark(QPainter& p, const QRectF& box, double tickShown = 1.0);

// The mark as a fixed-size widget, for the sidebar and the top bar.
class BrandMark : public QWidget {
  public:
    explicit BrandMark(int side, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace wn
