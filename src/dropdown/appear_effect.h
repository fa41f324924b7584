#pragma once
// The entrance of a floating panel: it fades in while sliding a few pixels into place and, optionally,
// growing from slightly smaller. Painted as an effect, so the panel's own layout never moves.
#include <QGraphicsEffect>

namespace wn {

class AppearEffect : public QGraphicsEffect {
    Q_OBJECT
  public:
    // At progress 0 the panel is transparent, `rise` pixels lower than its place (negative: higher) and drawn
    // at `scaleFrom` of its size about its centre; at 1 it is exactly itself.
    AppearEffect(qreal rise, qreal scaleFrom, QObject* parent = nullptr);
    void setProgress(qreal progress);
    qreal progress() const { return progress_; }

  protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

  private:
    qreal rise_, scaleFrom_, progress_ = 0;
};

// Plays the entrance on `panel` over `ms` milliseconds (none under reduced motion), then removes the effect.
void playAppear(QWidget* panel, int ms, qreal rise, qreal scaleFrom = 1.0);

} // namespace wn
