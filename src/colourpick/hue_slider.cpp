/*
 * Draws a horizontal rainbow slider and takes over its mouse handling, while QSlider keeps the
 * value, the range and the keyboard steps. Painting maps the value to a thumb position with
 * thumbCentre; a press or drag maps the pointer back to a value with hueAt, its rounded and
 * clamped inverse. The slider-down flag links the mouse handlers: a left press sets it, and moves
 * change the value only while it is set.
 */
#include "colourpick/hue_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace wn {

HueSlider::HueSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("hue"));
    setAccessibleName(QStringLiteral("Hue"));
    setRange(0, 359);
    setSingleStep(1);
    setPageStep(10);
    setFixedHeight(THUMB + 2);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

double HueSlider::thumbCentre(int hue) const {
    // The centre stays half a thumb from either end so the disc is not cut off: at width 216, hue
    // 0 gives 8 and hue 359 gives 208.
    return THUMB / 2.0 + (width() - THUMB) * hue / 359.0;
}

int HueSlider::hueAt(double x) const {
    // The floor of 1 avoids a division by zero when the widget is no wider than the thumb.
    const double span = std::max(1, width() - THUMB);
    return std::clamp(int(std::lround((x - THUMB / 2.0) / span * 359)), 0, 359);
}

void HueSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (height() - TRACK) / 2.0, width(), TRACK);
    QLinearGradient rainbow(track.topLeft(), track.topRight());
    const QList<QPair<qreal, QColor>> stops = {{0, "#f00"},    {0.17, "#ff0"}, {0.33, "#0f0"}, {0.5, "#0ff"},
                                               {0.67, "#00f"}, {0.83, "#f0f"}, {1, "#f00"}};
    for (const auto& [at, colour] : stops)
        rainbow.setColorAt(at, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(rainbow);
    p.drawRoundedRect(track, TRACK / 2.0, TRACK / 2.0);

    const QPointF centre(thumbCentre(value()), height() / 2.0);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(centre + QPointF(0, 1), THUMB / 2.0, THUMB / 2.0);
    p.setBrush(Qt::white);
    p.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 2) : QPen(QColor(0, 0, 0, 40), 1));
    p.drawEllipse(centre, THUMB / 2.0 - 1, THUMB / 2.0 - 1);
}

void HueSlider::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    setSliderDown(true);
    setValue(hueAt(event->position().x()));
}

void HueSlider::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (isSliderDown()) setValue(hueAt(event->position().x()));
}

void HueSlider::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    setSliderDown(false);
}

} // namespace wn
