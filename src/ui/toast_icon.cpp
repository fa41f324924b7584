/*
 * Maps a notification kind to its colour and paints its glyph with plain painter calls. All
 * measures are fractions of the box's width, so the icon scales freely but expects a square box.
 * An unknown kind gets the grey "i" of "info".
 */
#include "ui/toast_icon.h"

#include "ui/appearance.h"

#include <QPainter>
#include <QPainterPath>

namespace wn {

QColor toastColour(const QString& kind) {
    const ThemePalette& t = paletteInForce();
    if (kind == QLatin1String("ok")) return QColor(t.success);
    if (kind == QLatin1String("bad")) return QColor(t.danger);
    // Amber and the grey below are fixed; the other kinds follow the palette.
    if (kind == QLatin1String("warn")) return QColor(0xc2, 0x82, 0x0a);
    if (kind == QLatin1String("busy")) return QColor(t.accent);
    return QColor(0x8e, 0x8e, 0x93);
}

// An exclamation mark or an "i": a bar and a dot, `dotFirst` puts the dot on top.
static void paintMark(QPainter& p, const QRectF& box, double top, double bottom, bool dotFirst,
                      const QColor& c) {
    // In a box 18 wide, 0.30 and 0.72 with the dot first put the dot at 5.4 and the bar from 8.46
    // to 12.96. The painter's pen and brush are left changed, so callers save and restore them.
    const double cx = box.center().x(), s = box.width();
    QPen pen(c, s * 0.12, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const double y0 = box.top() + s * top, y1 = box.top() + s * bottom;
    const double dotY = dotFirst ? y0 : y1;
    const double barFrom = dotFirst ? y0 + s * 0.17 : y0, barTo = dotFirst ? y1 : y1 - s * 0.17;
    p.drawLine(QPointF(cx, barFrom), QPointF(cx, barTo));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, dotY), s * 0.07, s * 0.07);
}

void paintToastIcon(QPainter& p, const QRectF& box, const QString& kind, double spin) {
    const QColor c = toastColour(kind);
    const double s = box.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The inset leaves room for the stroke: half of a 0.12 pen reaches 0.06 outwards, within the
    // 0.08.
    const QRectF ring = box.adjusted(s * 0.08, s * 0.08, -s * 0.08, -s * 0.08);
    if (kind == QLatin1String("ok")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(c.red(), c.green(), c.blue(), 40));
        p.drawEllipse(ring);
        QPainterPath tick;
        tick.moveTo(box.left() + s * 0.30, box.top() + s * 0.52);
        tick.lineTo(box.left() + s * 0.44, box.top() + s * 0.65);
        tick.lineTo(box.left() + s * 0.70, box.top() + s * 0.37);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, s * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    } else if (kind == QLatin1String("warn")) {
        QPainterPath tri;
        tri.moveTo(box.center().x(), box.top() + s * 0.08);
        tri.lineTo(box.right() - s * 0.04, box.bottom() - s * 0.1);
        tri.lineTo(box.left() + s * 0.04, box.bottom() - s * 0.1);
        tri.closeSubpath();
        p.setPen(QPen(c, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tri);
        paintMark(p, box, 0.38, 0.74, false, c);
    } else if (kind == QLatin1String("busy")) {
        p.setPen(QPen(QColor(c.red(), c.green(), c.blue(), 55), s * 0.12));
        p.drawEllipse(ring);
        p.setPen(QPen(c, s * 0.12, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at the top and a growing spin turns it clockwise: at 0.25 the start is 1440 −
        // 1440 = 0, three o'clock. The negative span makes it 100 degrees long, clockwise.
        const int start = int(90 * 16 - spin * 360 * 16);
        p.drawArc(ring, start, -100 * 16);
    } else {
        p.setPen(QPen(c, s * 0.1));
        p.drawEllipse(ring);
        if (kind == QLatin1String("bad"))
            paintMark(p, box, 0.28, 0.70, false, c);
        else
            paintMark(p, box, 0.30, 0.72, true, c);
    }
    p.restore();
}

} // namespace wn
