#include "library/card_icons.h"

#include "model/catalogues.h"
#include "thumbs/document_icon.h"
#include "ui/appearance.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

namespace wn {

static constexpr int ICON_W = 38, ICON_H = 47;

// Drawn once per colour and pixel ratio.
QPixmap documentIcon(const QColor& colour, qreal ratio) {
    static QHash<QString, QPixmap> cache;
    const QString key = colour.name() + QString::number(ratio);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QString svg = documentIconSVG();
    svg.replace(QStringLiteral("currentColor"), colour.name());
    QSvgRenderer renderer(svg.toUtf8());
    QPixmap pixmap(QSize(ICON_W, ICON_H) * ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        renderer.render(&p);
    }
    pixmap.setDevicePixelRatio(ratio);
    cache.insert(key, pixmap);
    return pixmap;
}

void paintDocumentIcon(QPainter& p, const QRect& area, const QString& kind, const ThemePalette& theme) {
    const QColor ink(theme.text2);
    QFont font = p.font();
    setPixelSizeF(font, 11);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    const int labelHeight = QFontMetrics(font).height();
    const int top = area.top() + (area.height() - ICON_H - 8 - labelHeight) / 2;
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : qGuiApp->devicePixelRatio();
    p.drawPixmap(QPointF(area.left() + (area.width() - ICON_W) / 2.0, top), documentIcon(ink, ratio));
    p.save();
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(area.left(), top + ICON_H + 8, area.width(), labelHeight), Qt::AlignCenter, kind);
    p.restore();
}

void paintPadlock(QPainter& p, const QPointF& centre, qreal size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawEllipse(centre, size * 1.15, size * 1.15);
    const qreal w = size * 0.8, h = size * 0.58;
    const QRectF body(centre.x() - w / 2, centre.y() - h / 2 + size * 0.16, w, h);
    p.setBrush(Qt::white);
    p.drawRoundedRect(body, size * 0.1, size * 0.1);
    QPen shackle(Qt::white, size * 0.12, Qt::SolidLine, Qt::RoundCap);
    p.setPen(shackle);
    p.setBrush(Qt::NoBrush);
    const qreal sw = w * 0.62;
    const QRectF arc(centre.x() - sw / 2, body.top() - sw * 0.75, sw, sw * 1.1);
    QPainterPath path;
    path.moveTo(arc.left(), body.top());
    path.lineTo(arc.left(), arc.center().y());
    path.arcTo(arc, 180, -180);
    path.lineTo(arc.right(), body.top());
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawEllipse(QPointF(centre.x(), body.center().y()), size * 0.07, size * 0.07);
    p.restore();
}

void paintTick(QPainter& p, const QRectF& box, const QColor& colour) {
    p.save();
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal x = box.left(), y = box.top(), w = box.width(), h = box.height();
    QPainterPath path(QPointF(x + w * 0.26, y + h * 0.52));
    path.lineTo(x + w * 0.43, y + h * 0.69);
    path.lineTo(x + w * 0.75, y + h * 0.33);
    p.drawPath(path);
    p.restore();
}

void paintGlyph(QPainter& p, const QRect& box, const QString& glyph, const QColor& colour, qreal pixels) {
    p.save();
    QFont font = p.font();
    setPixelSizeF(font, pixels);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, glyph);
    p.restore();
}

void paintInfoIcon(QPainter& p, const QRect& box, const QColor& colour) {
    p.save();
    QFont font(QStringLiteral("serif"));
    setPixelSizeF(font, 14);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("i"));
    p.restore();
}

void paintTrash(QPainter& p, const QRect& box, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(box).center();
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(c.x() - 5.5, c.y() - 3.5), QPointF(c.x() + 5.5, c.y() - 3.5)); // lid
    p.drawLine(QPointF(c.x() - 2, c.y() - 5.5), QPointF(c.x() + 2, c.y() - 5.5));     // handle
    QPainterPath can(QPointF(c.x() - 4, c.y() - 3.5));
    can.lineTo(c.x() - 3.3, c.y() + 5.5);
    can.lineTo(c.x() + 3.3, c.y() + 5.5);
    can.lineTo(c.x() + 4, c.y() - 3.5);
    p.drawPath(can);
    p.drawLine(QPointF(c.x() - 1.2, c.y() - 1), QPointF(c.x() - 1.2, c.y() + 3));
    p.drawLine(QPointF(c.x() + 1.2, c.y() - 1), QPointF(c.x() + 1.2, c.y() + 3));
    p.restore();
}

} // namespace wn
