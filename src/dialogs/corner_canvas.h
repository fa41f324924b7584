#pragma once
// The photo with the page's four corners over it: everything outside the quad dimmed, the quad outlined in
// orange, a round handle on each corner. Pressing near a corner grabs it and dragging moves it, held inside
// the photo; while a corner is dragged a magnifier beside it shows the photo around it at full detail with
// cross-hairs, so the corner can be put exactly on the page's edge.
#include "scan/quad.h"

#include <QImage>
#include <QWidget>

namespace wn {

inline constexpr double HANDLE_RADIUS = 11;
inline constexpr double GRAB_RADIUS = HANDLE_RADIUS * 2.4; // on screen, so a big photo is as easy to grab

class CornerCanvas : public QWidget {
    Q_OBJECT
  public:
    CornerCanvas(const QImage& photo, const Quad& quad, QSize limit, QWidget* parent = nullptr);

    // The corners in the photo's own pixels.
    const Quad& quad() const { return quad_; }
    void setQuad(const Quad& quad);
    // Screen scale: min(limit width ÷ photo width, limit height ÷ photo height, 1).
    double fit() const { return fit_; }
    QSize sizeHint() const override;

  signals:
    void quadChanged();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPointF toScreen(const QPointF& photoPoint) const { return photoPoint * fit_; }
    void paintMagnifier(QPainter& p, const QPointF& corner);

    QImage photo_;
    QImage shown_; // the photo at screen size
    Quad quad_;
    double fit_ = 1;
    int dragging_ = -1;
};

} // namespace wn
