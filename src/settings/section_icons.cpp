/*
 * Paints small icons from vector shapes at run time, in the ink the caller gives where the drawing
 * takes one. Callers hand a paint function to `drawn`, directly for a single pixmap or through
 * `drawnIcon` for an icon that holds two resolutions. The paint functions work in logical units
 * and need not know the pixel ratio.
 */
#include "settings/section_icons.h"

#include "library/card_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace wn {

// Each drawing is on a 15 × 15 grid, stroked 1.3 pixels wide.
static void draw(QPainter& p, const QString& id) {
    // The branches collect one path that is stroked at the end; "appearance" also needs a fill, so
    // it draws itself and returns early.
    QPainterPath path;
    if (id == QLatin1String("appearance")) { // a half-filled circle
        path.addEllipse(QPointF(7.5, 7.5), 5.5, 5.5);
        p.drawPath(path);
        QPainterPath half;
        half.moveTo(7.5, 2);
        // Angles start at three o'clock and run anticlockwise, so this goes from the top through
        // the left side to the bottom. Closing the path adds the straight edge, and the left half
        // is filled.
        half.arcTo(QRectF(2, 2, 11, 11), 90, 180);
        half.closeSubpath();
        p.fillPath(half, p.pen().color());
        return;
    }
    if (id == QLatin1String("subjects")) { // a folder
        path.moveTo(1.5, 4);
        path.lineTo(1.5, 12.5);
        path.lineTo(13.5, 12.5);
        path.lineTo(13.5, 5);
        path.lineTo(7, 5);
        path.lineTo(5.5, 3);
        path.lineTo(1.5, 3);
        path.closeSubpath();
    } else if (id == QLatin1String("documents")) { // a page with a folded corner
        path.moveTo(3, 1.5);
        path.lineTo(9, 1.5);
        path.lineTo(12, 4.5);
        path.lineTo(12, 13.5);
        path.lineTo(3, 13.5);
        path.closeSubpath();
        // A second line for the fold: down from the top edge, then across to the right edge.
        path.moveTo(9, 1.5);
        path.lineTo(9, 4.5);
        path.lineTo(12, 4.5);
    } else if (id == QLatin1String("typing")) { // a letter T
        path.moveTo(3, 3);
        path.lineTo(12, 3);
        path.moveTo(7.5, 3);
        path.lineTo(7.5, 12.5);
        path.moveTo(5.5, 12.5);
        path.lineTo(9.5, 12.5);
    } else if (id == QLatin1String("audio")) { // a microphone
        path.addRoundedRect(QRectF(5.5, 1.5, 4, 7.5), 2, 2);
        path.moveTo(3, 7);
        // The lower half of an ellipse, from left to right. Its lowest point is at y = 11, where
        // the stem below begins.
        path.arcTo(QRectF(3, 3.5, 9, 7.5), 180, 180);
        path.moveTo(7.5, 11);
        path.lineTo(7.5, 13.5);
    } else if (id == QLatin1String("backup")) { // a cloud
        path.moveTo(4, 12);
        // Three arcs run clockwise: the left side from the bottom up, the top, then the right side
        // down to y = 12. arcTo joins each to the one before with a line, and closing the path
        // draws the flat base.
        path.arcTo(QRectF(1, 6, 6, 6), 270, -180);
        path.arcTo(QRectF(3.5, 2.5, 7, 7), 160, -160);
        path.arcTo(QRectF(8.5, 6, 6, 6), 90, -180);
        path.closeSubpath();
    } else if (id == QLatin1String("deleted")) { // a bin
        path.moveTo(2, 4);
        path.lineTo(13, 4);
        path.moveTo(5.5, 4);
        path.lineTo(5.5, 2);
        path.lineTo(9.5, 2);
        path.lineTo(9.5, 4);
        path.moveTo(3.5, 4);
        path.lineTo(4.5, 13.5);
        path.lineTo(10.5, 13.5);
        path.lineTo(11.5, 4);
    } else if (id == QLatin1String("storage")) { // a drive
        path.addRoundedRect(QRectF(1.5, 4, 12, 7), 1.5, 1.5);
        path.addEllipse(QPointF(11, 7.5), 0.6, 0.6);
    } else if (id == QLatin1String("marking")) { // a tick
        path.moveTo(2, 8);
        path.lineTo(5.5, 11.5);
        path.lineTo(13, 3.5);
    } else if (id == QLatin1String("help")) { // a question mark in a circle
        path.addEllipse(QPointF(7.5, 7.5), 6, 6);
        path.moveTo(5.5, 6);
        // Clockwise from the left over the top and round to about (8.2, 7.7), from where the line
        // leads to the stem's end.
        path.arcTo(QRectF(5.5, 3.8, 4, 4), 180, -250);
        path.lineTo(7.5, 9);
        // The pen reaches 0.65 inwards, more than the radius of 0.5, so the outline alone makes a
        // solid dot.
        path.addEllipse(QPointF(7.5, 11), 0.5, 0.5);
    } else if (id == QLatin1String("news")) { // a star
        for (int i = 0; i < 10; ++i) {
            // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart.
            // Point 0 is the tip at (7.5, 2) and point 1 is near (5.97, 5.9); the sine is
            // subtracted because y grows downwards.
            const double r = i % 2 ? 2.6 : 6;
            const double a = M_PI / 2 + i * M_PI / 5;
            const QPointF pt(7.5 + r * std::cos(a), 8 - r * std::sin(a));
            // The first point has to be a move, as a line on an empty path would start at (0, 0).
            i ? path.lineTo(pt) : path.moveTo(pt);
        }
        path.closeSubpath();
    } else if (id == QLatin1String("legal")) { // a shield
        path.moveTo(7.5, 1.5);
        path.lineTo(13, 3.5);
        path.cubicTo(13, 9, 10.5, 12, 7.5, 13.5);
        path.cubicTo(4.5, 12, 2, 9, 2, 3.5);
        path.closeSubpath();
    } else { // about: an i in a circle
        path.addEllipse(QPointF(7.5, 7.5), 6, 6);
        path.moveTo(7.5, 6.5);
        path.lineTo(7.5, 11);
        path.addEllipse(QPointF(7.5, 4.5), 0.5, 0.5);
    }
    p.drawPath(path);
}

static QPixmap drawn(int size, qreal ratio, const std::function<void(QPainter&)>& paint) {
    // In device pixels: a size of 15 at ratio 2 makes 30 × 30. The ratio is set before the painter
    // is opened, so painting still uses 0 to 15.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pixmap;
}

static QIcon drawnIcon(int size, const std::function<void(QPainter&)>& paint) {
    QIcon icon;
    // Both are kept so that Qt can pick the sharper one on a high-density screen.
    for (const qreal ratio : {1.0, 2.0}) icon.addPixmap(drawn(size, ratio, paint));
    return icon;
}

QIcon sectionIcon(const QString& sectionId, const QColor& ink) {
    // The size must match the 15-unit grid of `draw`, since nothing scales the drawing.
    return drawnIcon(15, [&](QPainter& p) {
        p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        draw(p, sectionId);
    });
}

QPixmap padlockPixmap(int size, qreal ratio) {
    // Centred and in proportion to the size: for 20 the centre is (10, 10) and the last argument
    // 8.4.
    return drawn(size, ratio, [size](QPainter& p) { paintPadlock(p, QPointF(size / 2.0, size / 2.0), size * 0.42); });
}

QIcon binIcon(const QColor& ink) {
    // The rectangle repeats the icon's size, so the two 16s have to change together.
    return drawnIcon(16, [&](QPainter& p) { paintTrash(p, QRect(0, 0, 16, 16), ink); });
}

} // namespace wn
