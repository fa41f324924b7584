/*
 * Paints the mark from a single SVG renderer, created on first use and shared by later calls.
 * Named elements are mapped from the drawing's view box into the target box, with the tick drawn
 * last through a clip.
 */
#include "ui/brand_mark.h"

#include <QPainter>
#include <QSvgRenderer>

namespace wn {

static QSvgRenderer& markRenderer() {
    static QSvgRenderer renderer(QStringLiteral(":/icons/wispel-notes.svg"));
    return renderer;
}

void paintBrandMark(QPainter& p, const QRectF& box, double tickShown) {
    QSvgRenderer& svg = markRenderer();
    const QRectF view = svg.viewBoxF();
    // Positions and sizes scale with the box: an element 10 from the left of a 100-wide view box
    // lands 5 from the left of a 50-wide box.
    const auto place = [&](const QString& id) {
        const QRectF r = svg.boundsOnElement(id);
        return QRectF(box.left() + (r.left() - view.left()) / view.width() * box.width(),
                      box.top() + (r.top() - view.top()) / view.height() * box.height(),
                      r.width() / view.width() * box.width(), r.height() / view.height() * box.height());
    };
    svg.render(&p, QStringLiteral("tile"), place(QStringLiteral("tile")));
    svg.render(&p, QStringLiteral("page"), place(QStringLiteral("page")));
    if (tickShown <= 0) return;
    // The stroke's bounds leave out half its width; pad so the round caps are not cut.
    const QRectF tick = place(QStringLiteral("stroke"));
    const double pad = box.width() * 4.5 / view.width();
    // The clip set next replaces the one the caller's painter had, so the state is saved and put
    // back. Clipping, unlike scaling, uncovers the tick without distorting it.
    p.save();
    p.setClipRect(QRectF(tick.left() - pad, tick.top() - pad,
                         (tick.width() + 2 * pad) * std::min(1.0, tickShown), tick.height() + 2 * pad));
    svg.render(&p, QStringLiteral("stroke"), tick);
    p.restore();
}

BrandMark::BrandMark(int side, QWidget* parent) : QWidget(parent) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
}

void BrandMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBrandMark(p, rect());
}

} // namespace wn
