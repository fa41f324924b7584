/*
 * Resizes a target widget by dragging. A press records the pointer's place and the target's
 * height, and a move with the left button held works out the new height from those two.
 */
#include "settings/height_grip.h"

#include "ui/appearance.h"

#include <QMouseEvent>
#include <QPainter>

namespace wn {

HeightGrip::HeightGrip(QWidget* target, int minimum, QWidget* parent)
    : QWidget(parent), target_(target), minimum_(minimum) {
    setObjectName(QStringLiteral("heightGrip"));
    setFixedHeight(10);
    setCursor(Qt::SizeVerCursor);
    setToolTip(QStringLiteral("Drag to make the box taller or shorter"));
}

void HeightGrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(paletteInForce().text2), 1.5, Qt::SolidLine, Qt::RoundCap));
    const int c = width() / 2;
    p.drawLine(c - 12, 3, c + 12, 3);
    p.drawLine(c - 8, 7, c + 8, 7);
}

void HeightGrip::mousePressEvent(QMouseEvent* event) {
    // Screen coordinates, because the grip moves with the box's edge while it is dragged.
    startY_ = int(event->globalPosition().y());
    startHeight_ = target_->height();
}

void HeightGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // With a minimum of 60, pressing at 500 on a box 100 high and dragging to 440 gives 40, so 60
    // is set.
    target_->setFixedHeight(std::max(minimum_, startHeight_ + int(event->globalPosition().y()) - startY_));
}

} // namespace wn
