/*
 * Draws a miniature of the library from plain shapes at fixed positions, coloured by a palette.
 * themePicture() prepares a transparent pixmap with a rounded clip and calls paintLibrary() once,
 * or twice for "system", where a narrower clip lets the second pass cover just the right half.
 */
#include "settings/theme_picture.h"

#include "model/catalogues.h"

#include <QPainter>
#include <QPainterPath>

namespace wn {

static void paintLibrary(QPainter& p, const ThemePalette& t) {
    const QRectF all(0, 0, THEME_PICTURE_WIDTH, THEME_PICTURE_HEIGHT);
    p.fillRect(all, QColor(t.background));
    p.setPen(Qt::NoPen);
    // The sidebar: accent dot, "New" pill, two navigation lines.
    const QRectF side(0, 0, 46, THEME_PICTURE_HEIGHT);
    p.fillRect(side, QColor(t.surface));
    p.fillRect(QRectF(side.right(), 0, 1, THEME_PICTURE_HEIGHT), QColor(t.border));
    p.setBrush(QColor(t.accent));
    p.drawEllipse(QPointF(10, 11), 3.5, 3.5);
    p.drawRoundedRect(QRectF(7, 22, 32, 10), 5, 5);
    p.setBrush(QColor(t.text2));
    p.drawRoundedRect(QRectF(8, 41, 28, 3), 1.5, 1.5);
    p.drawRoundedRect(QRectF(8, 51, 22, 3), 1.5, 1.5);
    // The heading and the search pill.
    p.setBrush(QColor(t.text));
    p.drawRoundedRect(QRectF(56, 10, 44, 6), 3, 3);
    p.setBrush(QColor(t.surface));
    p.setPen(QPen(QColor(t.border), 1));
    p.drawRoundedRect(QRectF(110.5, 8.5, 49, 10), 5, 5);
    // Three document cards.
    for (int i = 0; i < 3; ++i) {
        // The half-unit offsets put the 1-unit outline on whole pixels at ratio 1; the cards start
        // at x 56.5, 91.5 and 126.5.
        const QRectF card(56.5 + i * 35, 30.5, 30, 40);
        p.setPen(QPen(QColor(t.border), 1));
        p.setBrush(QColor(t.surface));
        p.drawRoundedRect(card, 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(t.text2));
        p.drawRoundedRect(QRectF(card.left() + 5, card.bottom() - 9, 20, 3), 1.5, 1.5);
        p.setBrush(QColor(t.surface2));
        p.drawRect(QRectF(card.left() + 4, card.top() + 4, 22, 22));
    }
}

QPixmap themePicture(const QString& themeId, qreal ratio) {
    // The pixmap is sized in device pixels, 252 × 162 at ratio 1.5; the ratio set on it lets the
    // drawing keep to 168 × 108 units.
    QPixmap pixmap(QSize(THEME_PICTURE_WIDTH, THEME_PICTURE_HEIGHT) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, THEME_PICTURE_WIDTH, THEME_PICTURE_HEIGHT), 8, 8);
    p.setClipPath(rounded);
    if (themeId == QLatin1String("system")) {
        paintLibrary(p, themePalette(QStringLiteral("light")));
        // Intersecting keeps the rounded corners; replacing the clip would square the two on the
        // right. The dark picture covers from x = 84.
        p.setClipRect(QRectF(THEME_PICTURE_WIDTH / 2.0, 0, THEME_PICTURE_WIDTH / 2.0, THEME_PICTURE_HEIGHT), Qt::IntersectClip);
        paintLibrary(p, themePalette(QStringLiteral("dark")));
    } else {
        paintLibrary(p, themePalette(themeId));
    }
    return pixmap;
}

} // namespace wn
