/*
 * Draws the tool cursors with QPainter, each on a fresh transparent pixmap from cursorPicture(),
 * and falls back to a crosshair when that pixmap is null. Shapes are given in logical pixels
 * counted from the top left, so the same coordinates serve every pixel ratio. The hot spots are
 * constants in the header, separate from the drawing: moving a tip or corner here means moving its
 * constant too.
 */
#include "editor/tool_cursors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace wn {

static constexpr int TEXT_CURSOR_SIZE = 24;
static const QColor PLUS_COLOUR(0xe0, 0x7b, 0x00);
static const QColor BEAM_COLOUR(0x1c, 0x1c, 0x1e);
static const QColor CURSOR_DARK(0x2b, 0x2b, 0x2e);
static constexpr int PEN_CURSOR_SIZE = 26, MARKER_CURSOR_SIZE = 30;

// The path stroked twice, first as a white halo so it shows on dark and light alike.
static void strokeWithHalo(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
    // No brush, so that only the lines are painted and an open path is not filled. The halo is 2.4
    // wider than the line, which leaves 1.2 of white on each side.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, width + 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// A transparent square cursor picture for the screens' highest pixel ratio; null where none can be made.
static QPixmap cursorPicture(int size = TEXT_CURSOR_SIZE) {
    // Without an application object the ratio is 1. At ratio 2 a size of 24 gives 48 device
    // pixels, still addressed as 24 once the ratio is set on the pixmap.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    if (pixmap.isNull()) return pixmap;
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QCursor textToolCursor() {
    QPixmap pixmap = cursorPicture();
    if (pixmap.isNull()) return QCursor(Qt::CrossCursor);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // Through the middle of the hot spot's pixel, so the beam is crisp there.
    const qreal x = TEXT_CURSOR_HOT_SPOT.x() + 0.5, mid = TEXT_CURSOR_HOT_SPOT.y() + 0.5;
    QPainterPath beam;
    beam.moveTo(x - 3, mid - 8);
    beam.quadTo(x, mid - 8, x, mid - 6);
    beam.quadTo(x, mid - 8, x + 3, mid - 8);
    beam.moveTo(x, mid - 6);
    beam.lineTo(x, mid + 6);
    beam.moveTo(x - 3, mid + 8);
    beam.quadTo(x, mid + 8, x, mid + 6);
    beam.quadTo(x, mid + 8, x + 3, mid + 8);
    strokeWithHalo(p, beam, BEAM_COLOUR, 1.4);

    // Centred on (18.5, 6.5) with arms of 3.5, so the plus starts at x = 15, clear of the serif
    // that ends at 12.5.
    const QPointF plus(x + 9, mid - 7);
    QPainterPath cross;
    cross.moveTo(plus + QPointF(-3.5, 0));
    cross.lineTo(plus + QPointF(3.5, 0));
    cross.moveTo(plus + QPointF(0, -3.5));
    cross.lineTo(plus + QPointF(0, 3.5));
    strokeWithHalo(p, cross, PLUS_COLOUR, 1.8);
    // Painting has to be finished before the pixmap is handed to the cursor.
    p.end();
    return QCursor(pixmap, TEXT_CURSOR_HOT_SPOT.x(), TEXT_CURSOR_HOT_SPOT.y());
}

// A clockwise half turn from the path's current point to `to` (the arcs the cursor outlines end in).
static void halfTurnTo(QPainterPath& path, QPointF to) {
    // The two points are the ends of a diameter. Qt measures arc angles anticlockwise with y
    // upwards, hence the negated y and the sweep of -180. For the pen, (17.4, 4.6) to (20.9, 8.1)
    // has its centre at (19.15, 6.35), a radius of about 2.47 and a start of 135 degrees, so the
    // end bulges up and to the right.
    const QPointF from = path.currentPosition();
    const QPointF centre = (from + to) / 2;
    const double r = std::hypot(to.x() - from.x(), to.y() - from.y()) / 2;
    const double start = std::atan2(-(from.y() - centre.y()), from.x() - centre.x()) * 180 / M_PI;
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), start, -180);
}

QCursor penCursor(const QColor& colour) {
    QPixmap pixmap = cursorPicture(PEN_CURSOR_SIZE);
    if (pixmap.isNull()) return QCursor(Qt::CrossCursor);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pen;
    pen.moveTo(3, 23);
    pen.lineTo(4.8, 17.2);
    pen.lineTo(17.4, 4.6);
    halfTurnTo(pen, {20.9, 8.1});
    pen.lineTo(8.3, 20.7);
    pen.closeSubpath();
    // The wide white stroke goes first and the dark body covers its inner half, leaving a white
    // rim of 1.7 outside the outline.
    p.setPen(QPen(Qt::white, 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pen);
    p.setPen(QPen(CURSOR_DARK, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(CURSOR_DARK);
    p.drawPath(pen);
    // The nib repeats the body's two lower corners and its tip, and is painted last so the colour
    // lies over the dark body.
    QPainterPath nib;
    nib.moveTo(3, 23);
    nib.lineTo(4.8, 17.2);
    nib.lineTo(8.3, 20.7);
    nib.closeSubpath();
    p.setPen(QPen(CURSOR_DARK, 0.7));
    p.setBrush(colour);
    p.drawPath(nib);
    p.end();
    return QCursor(pixmap, PEN_HOT_SPOT.x(), PEN_HOT_SPOT.y());
}

QCursor markerCursor(const QColor& colour) {
    QPixmap pixmap = cursorPicture(MARKER_CURSOR_SIZE);
    if (pixmap.isNull()) return QCursor(Qt::CrossCursor);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath head;
    head.moveTo(3.5, 25.5);
    head.lineTo(3.5, 18.5);
    head.lineTo(14.5, 7.5);
    head.lineTo(21.5, 14.5);
    head.lineTo(10.5, 25.5);
    head.closeSubpath();
    QPainterPath barrel;
    barrel.moveTo(15.2, 6.8);
    barrel.lineTo(19.2, 2.8);
    halfTurnTo(barrel, {26.2, 9.8});
    barrel.lineTo(22.2, 13.8);
    barrel.closeSubpath();
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Both halos are painted before either part is filled; otherwise the barrel's halo would cover
    // the edge of the head beside it.
    p.drawPath(head);
    p.drawPath(barrel);
    p.setPen(QPen(CURSOR_DARK, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(head);
    p.setBrush(CURSOR_DARK);
    p.drawPath(barrel);
    p.end();
    return QCursor(pixmap, MARKER_HOT_SPOT.x(), MARKER_HOT_SPOT.y());
}

QCursor eraserCursor() {
    QPixmap pixmap = cursorPicture(PEN_CURSOR_SIZE);
    if (pixmap.isNull()) return QCursor(Qt::CrossCursor);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The block tilted up to the right, its rubbing corner at the hot spot.
    QPainterPath block;
    block.moveTo(3, 23);
    block.lineTo(3, 17);
    block.lineTo(15, 5);
    block.lineTo(22, 12);
    block.lineTo(11, 23);
    block.closeSubpath();
    p.setPen(QPen(CURSOR_DARK, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(block);
    // A band across the block: it starts on the edge from (3, 17) to (15, 5) and runs parallel to
    // the edge from (15, 5) to (22, 12).
    p.drawLine(QPointF(7, 13), QPointF(14.5, 20.5));
    p.end();
    // Shares the pen's hot spot, so the block's corner has to stay at (3, 23).
    return QCursor(pixmap, PEN_HOT_SPOT.x(), PEN_HOT_SPOT.y());
}

} // namespace wn
