/*
 * Paints a square of saturation against brightness for one hue and turns pointer and key input
 * into requested shades. Input does not change the stored colour: moveTo and nudge only emit
 * shadeMoved, and the marker moves once setColour is called with the new shade. The same stored
 * state feeds the painting, the key steps and the accessible interface, which reads it through the
 * widget.
 */
#include "colourpick/shade_square.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace wn {

static constexpr int MARKER = 14, RADIUS = 8;

// A slider to assistive technology: brightness 0–100, spoken as the colour code.
class ShadeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ShadeAccessible(ShadeSquare* w) : QAccessibleWidget(w, QAccessible::Slider) {}
    ShadeSquare* square() const { return static_cast<ShadeSquare*>(widget()); }

    // QAccessibleWidget does not offer the value interface itself, so without this branch
    // assistive technology could not reach the brightness methods below.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return square()->code();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return int(std::lround(square()->value() * 100)); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 2; }
};

static QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("wn::ShadeSquare") && object && object->isWidgetType())
        return new ShadeAccessible(static_cast<ShadeSquare*>(object));
    // Null for other classes lets Qt go on to its other factories.
    return nullptr;
}

ShadeSquare::ShadeSquare(QWidget* parent) : QWidget(parent) {
    // A function-local static, so the factory is installed once, by the first square built.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("shade"));
    setAccessibleName(QStringLiteral("Shade"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(132);
    setCursor(Qt::CrossCursor);
}

void ShadeSquare::setColour(double hue, double saturation, double value, const QString& code) {
    h_ = hue;
    s_ = saturation;
    v_ = value;
    // Announced only when the code changes, but repainted on every call: for a grey, a new hue can
    // leave the code alone yet change the square behind the marker.
    if (code != code_) {
        code_ = code;
        QAccessibleValueChangeEvent event(this, int(std::lround(v_ * 100)));
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void ShadeSquare::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath clip;
    clip.addRoundedRect(r, RADIUS, RADIUS);
    p.save();
    p.setClipPath(clip);
    p.fillRect(r, QColor::fromHsvF(float(std::fmod(h_, 360) / 360), 1, 1));
    // White fading rightward, then black fading downward, turn the pure hue into the HSV square.
    // For red at the middle, half white gives about (255, 128, 128) and half black then (128, 64,
    // 64), which is saturation 0.5, brightness 0.5.
    QLinearGradient white(r.topLeft(), r.topRight());
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r, white);
    QLinearGradient black(r.topLeft(), r.bottomLeft());
    black.setColorAt(0, QColor(0, 0, 0, 0));
    black.setColorAt(1, Qt::black);
    p.fillRect(r, black);
    p.restore();
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), RADIUS, RADIUS);
    }

    const QPointF centre(s_ * width(), (1 - v_) * height());
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, MARKER / 2.0 + 0.5, MARKER / 2.0 + 0.5);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(code_));
    p.drawEllipse(centre, MARKER / 2.0 - 1, MARKER / 2.0 - 1);
}

void ShadeSquare::moveTo(const QPointF& position) {
    // A drag can go on outside the widget, so both ratios are clamped; y is inverted because it
    // grows downward. At height 132, y = 33 gives brightness 0.75.
    const double s = std::clamp(position.x() / width(), 0.0, 1.0);
    const double v = 1 - std::clamp(position.y() / height(), 0.0, 1.0);
    emit shadeMoved(s, v);
}

void ShadeSquare::nudge(double ds, double dv) {
    emit shadeMoved(std::clamp(s_ + ds, 0.0, 1.0), std::clamp(v_ + dv, 0.0, 1.0));
}

void ShadeSquare::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    moveTo(event->position());
}

void ShadeSquare::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (event->buttons() & Qt::LeftButton) moveTo(event->position());
}

void ShadeSquare::keyPressEvent(QKeyEvent* event) {
    const double step = event->modifiers() & Qt::ShiftModifier ? BIG_STEP : STEP;
    switch (event->key()) {
    case Qt::Key_Left:
        nudge(-step, 0);
        break;
    case Qt::Key_Right:
        nudge(step, 0);
        break;
    case Qt::Key_Up:
        nudge(0, step);
        break;
    case Qt::Key_Down:
        nudge(0, -step);
        break;
    default:
        // The base class ignores the key, which lets it reach the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace wn
