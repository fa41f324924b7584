/*
 * Measures and paints a small mark made of a rounded tile with one letter, and a name above a line
 * of spaced capitals. Both jobs use the same constants and the same text measuring, so the size
 * reported by creditMarkSize matches what paintCreditMark draws. Positions are in points from the
 * baseline, and the painter's scale turns them into its own units.
 */
#include "app/credit_mark.h"

#include <QFontMetricsF>
#include <QPainter>

namespace wn {

namespace {
constexpr double NAME_SIZE = 7.5, LINE_SIZE = 4.4, TILE = 11, GAP = 4;
constexpr double REF = 100; // fonts are set at this pixel size and scaled down, so small sizes stay exact

QFont helvetica(bool bold) {
    QFont f(QStringLiteral("Helvetica"));
    f.setStyleHint(QFont::Helvetica);
    f.setPixelSize(int(REF));
    f.setBold(bold);
    return f;
}

// Measured at 100 pixels and scaled down: a text 500 wide there is 37.5 wide at size 7.5.
double widthOf(const QString& text, bool bold, double size) {
    return QFontMetricsF(helvetica(bold)).horizontalAdvance(text) * size / REF;
}

void drawAt(QPainter& p, const QString& text, bool bold, double size, double x, double y, const QColor& c) {
    p.save();
    p.translate(x, y);
    p.scale(size / REF, size / REF);
    p.setFont(helvetica(bold));
    p.setPen(c);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

const QString NAME = QStringLiteral("Wispel Notes");
const QString LINE = QStringLiteral("WISPEL EDUCATION");
} // namespace

// The added 0.9 makes room for the letter spacing: 16 characters at 0.055 of the size each come to
// 0.88.
static double textWidth() {
    return std::max(widthOf(NAME, true, NAME_SIZE), widthOf(LINE, false, LINE_SIZE) + LINE_SIZE * 0.9);
}

QSizeF creditMarkSize() {
    return {TILE + GAP + textWidth(), TILE};
}

void paintCreditMark(QPainter& p, const QPointF& leftBaseline, double scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(leftBaseline);
    p.scale(scale, scale);
    // Positions as the exporter places them, with y turned to grow downwards.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0.11f, 0.11f, 0.12f, 0.72f));
    // The tile reaches from 9.5 above the baseline to 1.5 below it.
    p.drawRoundedRect(QRectF(0, -9.5, TILE, TILE), 2.6, 2.6);
    drawAt(p, NAME.left(1), true, TILE * 0.62, 2.86, -1.4, QColor::fromRgbF(1, 0.58f, 0, 0.95f));
    drawAt(p, NAME, true, NAME_SIZE, TILE + GAP, -4.4, QColor::fromRgbF(0.42f, 0.42f, 0.46f, 0.9f));
    double x = TILE + GAP;
    // Drawn letter by letter to spread the capitals; each step is the letter's own width plus the
    // spacing.
    for (const QChar ch : LINE) {
        drawAt(p, QString(ch), false, LINE_SIZE, x, 0.6, QColor::fromRgbF(0.62f, 0.62f, 0.66f, 0.8f));
        x += widthOf(QString(ch), false, LINE_SIZE) + LINE_SIZE * 0.055;
    }
    p.restore();
}

} // namespace wn
