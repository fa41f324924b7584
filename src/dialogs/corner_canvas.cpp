/*
 * Shows a scaled photo with a draggable quad over it. The corners are kept in photo pixels and
 * multiplied by one scale, fixed at construction, for drawing and hit testing; pointer positions
 * are divided by it on the way back. A press picks the corner to drag, moves write it into the
 * quad and announce the change, and the release ends the drag, which also takes the magnifier
 * away.
 */
#include "dialogs/corner_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace wn {

static const QColor ORANGE(0xff, 0x95, 0x00);
static constexpr double MAGNIFIER_RADIUS = 56;
static constexpr double MAGNIFICATION = 3; // screen pixels per photo pixel inside the magnifier, at least

CornerCanvas::CornerCanvas(const QImage& photo, const Quad& quad, QSize limit, QWidget* parent)
    : QWidget(parent), photo_(photo), quad_(quad) {
    setObjectName(QStringLiteral("cornerCanvas"));
    // Never enlarges. A 4000 by 3000 photo in a 720 by 540 limit gets 0.18. This must be set
    // before sizeHint() is used below, which multiplies by it.
    fit_ = std::min({double(limit.width()) / photo.width(), double(limit.height()) / photo.height(), 1.0});
    shown_ = photo.scaled(sizeHint(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setFixedSize(sizeHint());
    setCursor(Qt::CrossCursor);
    setAccessibleName(QStringLiteral("The page's corners"));
}

QSize CornerCanvas::sizeHint() const {
    return QSize(std::max(1, int(std::lround(photo_.width() * fit_))),
                 std::max(1, int(std::lround(photo_.height() * fit_))));
}

void CornerCanvas::setQuad(const Quad& quad) {
    quad_ = quad;
    update();
    emit quadChanged();
}

void CornerCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, shown_);
    QPolygonF outline;
    for (const QPointF& c : quad_.corners) outline << toScreen(c);
    // What will be cut away stays visible, dimmed.
    QPainterPath outside;
    outside.addRect(rect());
    QPainterPath inside;
    inside.addPolygon(outline);
    p.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 115));
    p.setPen(QPen(ORANGE, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
    for (const QPointF& c : outline) {
        p.setPen(QPen(Qt::white, 2.5));
        QColor fill = ORANGE;
        fill.setAlphaF(0.25f);
        p.setBrush(fill);
        p.drawEllipse(c, HANDLE_RADIUS, HANDLE_RADIUS);
    }
    if (dragging_ >= 0) paintMagnifier(p, quad_.corners[dragging_]);
}

// A round window onto the full photo around `corner`, beside it (away from the middle of the photo, so the
// finger or pointer never covers it), with cross-hairs on the corner itself.
void CornerCanvas::paintMagnifier(QPainter& p, const QPointF& corner) {
    const QPointF at = toScreen(corner);
    const QPointF away(at.x() < width() / 2.0 ? 1 : -1, at.y() < height() / 2.0 ? 1 : -1);
    // The centre goes 80 pixels along each axis: a corner at (100, 100) in the top left quarter
    // puts it at (180, 180), so the circle of radius 56 stays clear of the handle.
    QPointF centre = at + away * (MAGNIFIER_RADIUS + 24);
    // Keeps the whole circle on the canvas. The inner max matters on a canvas under 112 pixels
    // wide, where the upper bound would fall below the lower one and std::clamp would be
    // undefined.
    centre.setX(std::clamp(centre.x(), MAGNIFIER_RADIUS, std::max(MAGNIFIER_RADIUS, width() - MAGNIFIER_RADIUS)));
    centre.setY(std::clamp(centre.y(), MAGNIFIER_RADIUS, std::max(MAGNIFIER_RADIUS, height() - MAGNIFIER_RADIUS)));
    // Three times the scale of the photo on screen, but never below one screen pixel per photo
    // pixel: at 0.18 the product is 0.54, so 1 is used and the window spans 112 photo pixels; at 1
    // it is 3.
    const double zoom = std::max(MAGNIFICATION * fit_, 1.0); // photo pixels → screen pixels in the window
    const double span = MAGNIFIER_RADIUS / zoom;
    const QRectF source(corner.x() - span, corner.y() - span, 2 * span, 2 * span);
    const QRectF target(centre.x() - MAGNIFIER_RADIUS, centre.y() - MAGNIFIER_RADIUS, 2 * MAGNIFIER_RADIUS,
                        2 * MAGNIFIER_RADIUS);
    QPainterPath round;
    round.addEllipse(target);
    p.save();
    p.setClipPath(round);
    // Near the photo's edge the source rectangle reaches past the image, and this black shows
    // where there is no picture.
    p.fillRect(target, Qt::black);
    p.drawImage(target, photo_, source);
    p.setPen(QPen(ORANGE, 1.5));
    p.drawLine(QPointF(target.left(), centre.y()), QPointF(target.right(), centre.y()));
    p.drawLine(QPointF(centre.x(), target.top()), QPointF(centre.x(), target.bottom()));
    p.restore();
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(target);
}

void CornerCanvas::mousePressEvent(QMouseEvent* event) {
    int nearest = -1;
    double best = GRAB_RADIUS;
    for (int i = 0; i < 4; ++i) {
        const double d = QLineF(toScreen(quad_.corners[i]), event->position()).length();
        // Starts from GRAB_RADIUS, 26.4 pixels, so a press farther than that from every corner
        // leaves nearest at -1 and drags nothing. At equal distances the later corner wins.
        if (d <= best) {
            best = d;
            nearest = i;
        }
    }
    dragging_ = nearest;
    update();
}

void CornerCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ < 0) return;
    const QPointF photoPoint = event->position() / fit_;
    // The pointer can leave the widget during a drag, so the corner is clamped to the photo. The
    // far edge itself is allowed: x may equal the width.
    quad_.corners[dragging_] = QPointF(std::clamp(photoPoint.x(), 0.0, double(photo_.width())),
                                       std::clamp(photoPoint.y(), 0.0, double(photo_.height())));
    update();
    emit quadChanged();
}

void CornerCanvas::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = -1;
    update();
}

} // namespace wn
