/*
 * Draws a widget's picture faded, shifted and scaled according to a single progress value, and
 * drives that value from 0 to 1 with an animation. playAppear() installs the effect on the panel;
 * each animation step calls setProgress(), whose update() leads to another draw(). When the
 * animation finishes, the effect is taken off and the panel paints directly again.
 */
#include "dropdown/appear_effect.h"

#include "ui/appearance.h"

#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>

namespace wn {

AppearEffect::AppearEffect(qreal rise, qreal scaleFrom, QObject* parent)
    : QGraphicsEffect(parent), rise_(rise), scaleFrom_(scaleFrom) {}

void AppearEffect::setProgress(qreal progress) {
    progress_ = progress;
    update();
}

QRectF AppearEffect::boundingRectFor(const QRectF& rect) const {
    const qreal r = std::abs(rise_);
    // Room is added both above and below because `rise_` may have either sign; without it the
    // shifted picture would be clipped.
    return rect.adjusted(0, -r, 0, r);
}

void AppearEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) return;
    const qreal p = progress_;
    const QSizeF size = pixmap.deviceIndependentSize();
    const QPointF centre = QPointF(offset) + QPointF(size.width() / 2, size.height() / 2);
    // With `scaleFrom_` 0.96 and `rise_` 8, progress 0.5 draws at 0.98 of full size, 4 pixels low
    // and at half opacity.
    const qreal scale = scaleFrom_ + (1 - scaleFrom_) * p;
    painter->save();
    painter->setOpacity(painter->opacity() * p);
    painter->translate(centre + QPointF(0, rise_ * (1 - p)));
    painter->scale(scale, scale);
    // Moving the centre to the origin before scaling makes the picture grow about its middle, not
    // its top left corner.
    painter->translate(-centre);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

void playAppear(QWidget* panel, int ms, qreal rise, qreal scaleFrom) {
    const int duration = motionDuration(ms);
    if (duration <= 0) {
        // No entrance is to be played, so an effect left by an earlier one is removed as well.
        panel->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new AppearEffect(rise, scaleFrom);
    panel->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(panel);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // A widget deletes its old effect when it is given another, so a second entrance can destroy
    // this one while its animation still runs.
    QPointer<AppearEffect> guard(effect);
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect, [guard](const QVariant& v) {
        if (guard) guard->setProgress(v.toReal());
    });
    QObject::connect(animation, &QVariantAnimation::finished, panel, [panel, guard] {
        // Only the effect installed by this call is removed; a newer one on the panel stays.
        if (guard && panel->graphicsEffect() == guard) panel->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace wn
