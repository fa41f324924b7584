/*
 * Draws each menu picture as an outline on a 16-unit square and strokes it in the given colour
 * onto a transparent pixmap. The pixmap has the pixels the application's display ratio calls for,
 * while the outlines keep to the same units.
 */
#include "ui/menu_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace wn {

namespace {

constexpr int SIZE = 16; // pixels; drawn on a 16-unit square

QPainterPath arrow(bool up) {
    QPainterPath path;
    // y grows downwards: the upward arrow has its tip at 3 and its wings end at 7, and the
    // downward one mirrors this with 13 and 9.
    const double tip = up ? 3 : 13, tail = up ? 13 : 3, wing = up ? 7 : 9;
    path.moveTo(8, tail);
    path.lineTo(8, tip);
    path.moveTo(4, wing);
    path.lineTo(8, tip);
    path.lineTo(12, wing);
    return path;
}

QPainterPath picture(MenuIcon kind) {
    QPainterPath path;
    switch (kind) {
    case MenuIcon::Plus:
        path.moveTo(8, 3);
        path.lineTo(8, 13);
        path.moveTo(3, 8);
        path.lineTo(13, 8);
        break;
    case MenuIcon::Camera:
        path.addEllipse(QPointF(8, 8), 5.5, 5.5);
        path.addEllipse(QPointF(8, 8), 2, 2);
        break;
    case MenuIcon::Up:
        return arrow(true);
    case MenuIcon::Down:
        return arrow(false);
    case MenuIcon::Rotate:
        // Most of a circle, clockwise from the top, and its head.
        path.arcMoveTo(QRectF(3, 3, 10, 10), 60);
        // Qt counts angles anticlockwise from three o'clock, so the negative sweep runs clockwise,
        // from 60 to -240 degrees, leaving a gap of 60 at the top. Without the arcMoveTo() before
        // it, a line would join the path's previous point to the arc.
        path.arcTo(QRectF(3, 3, 10, 10), 60, -300);
        path.moveTo(12.5, 1.8);
        path.lineTo(10.6, 3.8);
        path.lineTo(13.2, 5);
        break;
    case MenuIcon::Bin:
        path.moveTo(3, 4.5);
        path.lineTo(13, 4.5);
        path.moveTo(6.5, 4.5);
        path.lineTo(6.5, 2.5);
        path.lineTo(9.5, 2.5);
        path.lineTo(9.5, 4.5);
        path.moveTo(4.5, 4.5);
        path.lineTo(5.3, 13.5);
        path.lineTo(10.7, 13.5);
        path.lineTo(11.5, 4.5);
        break;
    }
    return path;
}

} // namespace

QIcon menuIcon(MenuIcon kind, const QColor& colour) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(SIZE, SIZE) * ratio);
    // Set before painting starts, so that the painter scales: at a ratio of 2 the pixmap is 32
    // pixels wide and the coordinates still run to 16.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(picture(kind));
    p.end();
    return QIcon(pixmap);
}

} // namespace wn
