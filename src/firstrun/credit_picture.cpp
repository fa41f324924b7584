/*
 * Lays the export's credit mark out with Qt's font metrics and paints it with QPainter. The shared
 * creditMark layout does the arranging, so this picture and the exported mark come from the same
 * rules; here only the text measuring and the flipped y axis differ.
 */
#include "firstrun/credit_picture.h"

#include "export/credit_mark.h"

#include <QFontMetricsF>
#include <QPainter>

namespace wn {

namespace {
constexpr double REF = 100; // fonts are set at this pixel size and scaled down, so small sizes stay exact

QFont helvetica(bool bold) {
    QFont f(QStringLiteral("Helvetica"));
    f.setStyleHint(QFont::Helvetica);
    f.setPixelSize(int(REF));
    f.setBold(bold);
    return f;
}

const CreditMark& layout() {
    // Laid out on first use and kept. Font metrics need the application object, so neither public
    // function may be called before it exists.
    static const CreditMark mark = creditMark([](const QString& text, bool bold, double size) {
        return QFontMetricsF(helvetica(bold)).horizontalAdvance(text) * size / REF;
    });
    return mark;
}

QColor colourOf(const CreditPaint& paint) {
    return QColor::fromRgbF(float(paint.r), float(paint.g), float(paint.b), float(paint.opacity));
}
} // namespace

QSizeF creditMarkSize() {
    return {layout().width, layout().tile.height()};
}

void paintCreditMark(QPainter& p, const QPointF& leftBaseline, double scale) {
    const CreditMark& mark = layout();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(leftBaseline);
    p.scale(scale, scale);
    // The layout's y grows upwards; the painter's downwards.
    p.setPen(Qt::NoPen);
    p.setBrush(colourOf(mark.tilePaint));
    const QRectF& t = mark.tile;
    // Flipping turns the tile's top edge into −(y + height): a tile from −3 to 9 is drawn from −9
    // to 3.
    p.drawRoundedRect(QRectF(t.x(), -t.y() - t.height(), t.width(), t.height()), mark.tileRadius,
                      mark.tileRadius);
    for (const CreditText& text : mark.texts) {
        p.save();
        p.translate(text.origin.x(), -text.origin.y());
        // Shrinks the 100-pixel font to the wanted size, matching the measuring in layout(): at
        // size 8 an advance of 250 becomes 20.
        p.scale(text.size / REF, text.size / REF);
        p.setFont(helvetica(text.bold));
        p.setPen(colourOf(text.paint));
        p.drawText(QPointF(0, 0), text.text);
        p.restore();
    }
    p.restore();
}

} // namespace wn
