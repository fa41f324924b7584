/*
 * Turns mouse input on a small button into either a click or a drag. A left press stores its
 * global position in press_ and grabs the mouse, and moves stay silent until one axis reaches the
 * threshold. Then dragStarted goes out once, dragMoved follows for each move, and the release ends
 * in dragEnded or click().
 */
#include "editor/tool_grip.h"

#include "ui/appearance.h"
#include "ui/stylesheet.h"

#include <QMouseEvent>
#include <QPainter>

namespace wn {

ToolGrip::ToolGrip(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("toolGrip"));
    setToolTip(QStringLiteral("Move this panel — drag it, or click to cycle position"));
    setAccessibleName(QStringLiteral("Move this panel"));
    setCursor(Qt::OpenHandCursor);
    // Reached with Tab; a click never takes the keyboard from the answer being typed.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(20, 32);
}

// Emptying press_ is what silences the gesture: the move and release handlers both return early
// without it.
void ToolGrip::abandon() {
    press_.reset();
    dragging_ = false;
    releaseMouse();
}

void ToolGrip::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    press_ = event->globalPosition().toPoint();
    dragging_ = false;
    grabMouse(Qt::ClosedHandCursor);
}

void ToolGrip::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!press_) return;
    const QPoint at = event->globalPosition().toPoint();
    if (!dragging_) {
        const QPoint moved = at - *press_;
        // Each axis is tested alone: with a threshold of 4, a move of (3, 3) is still a click and
        // (4, 0) starts a drag.
        if (std::abs(moved.x()) < DRAG_THRESHOLD && std::abs(moved.y()) < DRAG_THRESHOLD) return;
        dragging_ = true;
        // Reports the press point, not the current one; the same move then falls through to
        // dragMoved, which catches up.
        emit dragStarted(*press_);
    }
    emit dragMoved(at);
}

void ToolGrip::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !press_) return;
    // Kept aside because the state is reset before any signal goes out, so slots find the grip at
    // rest.
    const bool dragged = dragging_;
    press_.reset();
    dragging_ = false;
    releaseMouse();
    // The release that ends a drag drops the panel; only a press that stayed put is a click.
    if (dragged)
        emit dragEnded(event->globalPosition().toPoint());
    else
        click();
}

void ToolGrip::paintEvent(QPaintEvent*) {
    const ThemePalette& t = paletteInForce();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 2, -1, -2);
    // The mouse handlers bypass the base class, so press_ rather than isDown() tells that the
    // button is held.
    if (underMouse() || press_) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.text, 0.06));
        p.drawRoundedRect(box, 6, 6);
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(t.accent), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 6, 6);
    }
    // Two columns of three dots.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(t.text2));
    const QPointF centre = box.center();
    for (int col = -1; col <= 1; col += 2)
        for (int row = -1; row <= 1; ++row)
            p.drawEllipse(centre + QPointF(col * 2.75, row * 5.5), 1.5, 1.5);
}

} // namespace wn
