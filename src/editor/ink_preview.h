#pragma once
// The stroke being drawn, shown on the surface over the overlay (the stage's size, pixel for pixel) as it
// comes: a new position within 0.7 pixel of the last one kept is dropped, and each display frame draws only
// the pieces that arrived in it, so a frame costs the same however long the stroke already is.
#include <QColor>
#include <QPainterPath>
#include <QWidget>
#include <functional>

namespace wn {

class InkPreview : public QWidget {
    Q_OBJECT
  public:
    explicit InkPreview(QWidget* stage);

    // `width` in pixels.
    void begin(const QColor& colour, double width, double opacity);
    void add(QPointF stage);
    // Clears the surface.
    void end();
    // Shows what `draw` paints (in the stage's pixels, within `area`) instead of what was shown: a shape being
    // dragged has no history, only its current size. end() clears it.
    void sketch(const std::function<void(QPainter&)>& draw, const QRect& area);
    bool drawing() const { return drawing_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Piece {
        QPainterPath path;
        QRectF bounds; // with the line's half width around it
    };
    void addPiece(const QPainterPath& path);

    bool drawing_ = false;
    QColor colour_;
    double width_ = 1, opacity_ = 1;
    QVector<QPointF> kept_;
    QVector<Piece> pieces_;
    std::function<void(QPainter&)> sketch_;
    QRect sketchArea_;
};

} // namespace wn
