/*
 * Shows unfinished drawing on a transparent layer that lets the mouse through. add() turns
 * incoming positions into short smoothed pieces, and addPiece stores each with its bounds and asks
 * for a repaint of that area alone. sketch() is a second way in, for a painter callback that
 * replaces its own previous picture. end() clears both, and begin() calls it, so a new stroke
 * starts on an empty surface.
 */
#include "editor/ink_preview.h"

#include <QPaintEvent>
#include <QPainter>

namespace wn {

namespace {

constexpr double DROP_WITHIN = 0.7; // pixels

QPointF middle(QPointF a, QPointF b) {
    return (a + b) / 2;
}

} // namespace

InkPreview::InkPreview(QWidget* stage) : QWidget(stage) {
    setObjectName(QStringLiteral("drawLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void InkPreview::begin(const QColor& colour, double width, double opacity) {
    end();
    drawing_ = true;
    colour_ = colour;
    width_ = width;
    opacity_ = opacity;
}

void InkPreview::add(QPointF at) {
    if (!drawing_) return;
    // Compared with the last kept point, not the last received, so slow movement adds up. After
    // (10, 10), (10.5, 10.5) is dropped and (10.8, 10) is kept.
    if (!kept_.isEmpty() && std::abs(at.x() - kept_.last().x()) < DROP_WITHIN &&
        std::abs(at.y() - kept_.last().y()) < DROP_WITHIN)
        return;
    kept_.append(at);
    const qsizetype n = kept_.size();
    QPainterPath piece;
    if (n == 2) {
        // The first straight piece, to the midpoint of the first two points.
        piece.moveTo(kept_[0]);
        piece.lineTo(middle(kept_[0], kept_[1]));
    } else if (n > 2) {
        // The curve through the point before last, from midpoint to midpoint, as the finished stroke draws
        // it.
        piece.moveTo(middle(kept_[n - 3], kept_[n - 2]));
        // With points at 0, 10 and 20 the first piece runs from 0 to 5 and this one from 5 to 15.
        // The last half waits for the next point.
        piece.quadTo(kept_[n - 2], middle(kept_[n - 2], kept_[n - 1]));
    }
    if (!piece.isEmpty()) addPiece(piece);
}

void InkPreview::addPiece(const QPainterPath& path) {
    const double half = width_ / 2 + 1;
    const QRectF bounds = path.boundingRect().adjusted(-half, -half, half, half);
    pieces_.append({path, bounds});
    update(bounds.toAlignedRect()); // painted with the next frame; updates in one frame are one repaint
}

void InkPreview::sketch(const std::function<void(QPainter&)>& draw, const QRect& area) {
    // The old area is repainted too, or a shrinking shape would leave traces.
    update(sketchArea_);
    sketch_ = draw;
    sketchArea_ = area;
    update(area);
}

void InkPreview::end() {
    if (sketch_) {
        sketch_ = nullptr;
        update(sketchArea_);
        sketchArea_ = {};
    }
    if (!drawing_ && pieces_.isEmpty()) return;
    QRectF dirty;
    for (const Piece& piece : std::as_const(pieces_))
        dirty |= piece.bounds;
    drawing_ = false;
    kept_.clear();
    pieces_.clear();
    update(dirty.toAlignedRect());
}

void InkPreview::paintEvent(QPaintEvent* event) {
    if (sketch_) {
        QPainter p(this);
        sketch_(p);
    }
    if (pieces_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    p.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF area = event->rect();
    for (const Piece& piece : std::as_const(pieces_))
        if (piece.bounds.intersects(area)) p.drawPath(piece.path);
}

} // namespace wn
