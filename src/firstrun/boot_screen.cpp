/*
 * Covers the window with an animated mark while the program starts. The constructor starts two
 * timers: one leads to appear(), which fades the layer in and starts the loop, the other to
 * remove(), which fades it out and deletes it. The animations only write opacity_ and phase_ and
 * ask for a repaint; paintEvent works out the whole picture from those two values.
 */
#include "firstrun/boot_screen.h"

#include "ui/appearance.h"
#include "ui/brand_mark.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace wn {

BootScreen::BootScreen(QWidget* window, int limitMs, int hiddenMs) : QWidget(window) {
    setObjectName(QStringLiteral("boot"));
    setAccessibleName(QStringLiteral("Wispel Notes is starting"));
    setGeometry(window->rect());
    // A child widget does not follow its parent's size by itself; eventFilter copies each resize.
    window->installEventFilter(this);
    appearTimer_.setSingleShot(true);
    connect(&appearTimer_, &QTimer::timeout, this, &BootScreen::appear);
    appearTimer_.start(hiddenMs);
    limitTimer_.setSingleShot(true);
    connect(&limitTimer_, &QTimer::timeout, this, &BootScreen::remove);
    limitTimer_.start(limitMs);
    raise();
}

void BootScreen::appear() {
    shown_ = true;
    fade(0, 1, 200);
    if (motionReduced()) return;
    loop_ = new QVariantAnimation(this);
    loop_->setStartValue(0.0);
    loop_->setEndValue(1.0);
    loop_->setDuration(1500);
    loop_->setLoopCount(-1);
    connect(loop_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toDouble();
        update();
    });
    loop_->start(QAbstractAnimation::DeleteWhenStopped);
}

void BootScreen::fade(double from, double to, int ms) {
    // Two running fades would both write opacity_. Stopping also deletes the old one, and the
    // QPointer then clears itself.
    if (fade_) fade_->stop();
    if (motionDuration(ms) == 0) {
        opacity_ = to;
        update();
        return;
    }
    fade_ = new QVariantAnimation(this);
    fade_->setStartValue(from);
    fade_->setEndValue(to);
    fade_->setDuration(ms);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        opacity_ = v.toDouble();
        update();
    });
    fade_->start(QAbstractAnimation::DeleteWhenStopped);
}

void BootScreen::remove() {
    if (removing_) return;
    removing_ = true;
    // Otherwise a removal within the hidden time could be followed by appear() fading the layer
    // back in.
    appearTimer_.stop();
    limitTimer_.stop();
    // Starts from the current opacity, so a half-finished fade-in does not jump and a layer that
    // never appeared stays invisible.
    fade(opacity_, 0, 220);
    QTimer::singleShot(BOOT_REMOVE_MS, this, [this] {
        hide();
        emit removed();
        deleteLater();
    });
}

bool BootScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void BootScreen::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    const ThemePalette& t = paletteInForce();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    p.fillRect(rect(), QColor(t.background));

    // One loop: the tick is written, held, and lifted off while the tile breathes.
    double tick = 1.0, breathe = 1.0;
    if (!motionReduced()) {
        // Nothing is written until phase 0.15, half at 0.35 (0.2 / 0.4), all from 0.55. It then
        // holds until 0.85 and fades to nothing at 1. With reduced motion the finished tick stands
        // still.
        tick = phase_ < 0.15 ? 0.0 : std::min(1.0, (phase_ - 0.15) / 0.4);
        breathe = 1 + 0.035 * std::sin(phase_ * 2 * M_PI);
    }
    const double side = 88 * breathe;
    const QPointF centre(width() / 2.0, height() / 2.0 - 24);
    const double tickOpacity = phase_ > 0.85 && !motionReduced() ? (1 - phase_) / 0.15 : 1.0;
    p.save();
    const QRectF box(centre.x() - side / 2, centre.y() - side / 2, side, side);
    // Painted twice: the first pass keeps the layer's own opacity, so lifting the tick off fades
    // only what the second pass adds.
    paintBrandMark(p, box, 0);
    p.setOpacity(opacity_ * tickOpacity);
    paintBrandMark(p, box, tick);
    p.restore();

    QFont f = font();
    f.setPixelSize(20);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(QColor(t.text));
    // Placed from the resting side of 88, not `side`, so the name keeps still while the tile
    // breathes.
    p.drawText(QRectF(0, centre.y() + 88 / 2.0 + 18, width(), 32), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Wispel Notes"));
}

} // namespace wn
