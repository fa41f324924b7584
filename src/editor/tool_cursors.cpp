#include "editor/tool_cursors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace wn {

static constexpr int TEXT_CURSOR_SIZE = 24;
static const QColor PLUS_COLOUR(0xe0, 0x7b, 0x00);
static const QColor BEAM_COLOUR(0x1c, 0x1c, 0x1e);

// The path stroked twice, first as a white halo so it shows on dark and light alike.
static void strokeWithHalo(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, width + 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// A transparent square cursor picture for the screens' highest pixel ratio; null where none can be made.
static QPixmap cursorPicture() {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(TEXT_CURSOR_SIZE, TEXT_CURSOR_SIZE) * ratio);
    if (pixmap.isNull()) return pixmap;
    pixmap.setDevicePixelRatio(ratio);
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

    const QPointF plus(x + 9, mid - 7);
    QPainterPath cross;
    cross.moveTo(plus + QPointF(-3.5, 0));
    cross.lineTo(plus + QPointF(3.5, 0));
    cross.moveTo(plus + QPointF(0, -3.5));
    cross.lineTo(plus + QPointF(0, 3.5));
    strokeWithHalo(p, cross, PLUS_COLOUR, 1.8);
    p.end();
    return QCursor(pixmap, TEXT_CURSOR_HOT_SPOT.x(), TEXT_CURSOR_HOT_SPOT.y());
}

QCursor penCursor(const QColor& colour) {
    QPixmap pixmap = cursorPicture();
    if (pixmap.isNull()) return QCursor(Qt::CrossCursor);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF middle(TEXT_CURSOR_SIZE / 2.0, TEXT_CURSOR_SIZE / 2.0);
    p.setPen(QPen(BEAM_COLOUR, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(middle, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(middle, 3.5, 3.5);
    p.end();
    return QCursor(pixmap, TEXT_CURSOR_SIZE / 2, TEXT_CURSOR_SIZE / 2);
}

} // namespace wn
