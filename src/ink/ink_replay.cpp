#include "ink/ink_replay.h"

#include "ink/stroke_path.h"

#include <QPainter>
#include <algorithm>

namespace wn {

namespace {

void paintMark(QPainter& p, const PageObject& mark, double pageHeight, double scale, const QColor& colour) {
    if (mark.kind == QLatin1String("underline")) {
        const double bar = std::max(1.0, 1.4 * scale);
        for (const RectF& r : mark.rects)
            p.fillRect(QRectF(r.x * scale, (pageHeight - r.y + r.h) * scale - bar, r.w * scale, bar), colour);
        return;
    }
    // Multiplied, so the printed words under a highlight stay dark, as under a real highlighter.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const RectF& r : mark.rects)
        p.fillRect(QRectF(r.x * scale, (pageHeight - r.y) * scale, r.w * scale, r.h * scale), colour);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

QTransform pageToPixels(double pageHeight, double scale) {
    return QTransform(scale, 0, 0, -scale, 0, pageHeight * scale);
}

void paintStroke(QPainter& p, const Stroke& stroke, const QTransform& toPixels, double scale,
                 const QColor& colour) {
    if (stroke.points.size() < 2) return;
    p.save();
    p.setOpacity(stroke.effectiveAlpha());
    p.setPen(QPen(colour, strokeLineWidth(stroke, scale), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(toPixels.map(strokePath(stroke.points)));
    p.restore();
}

void paintPageInk(QPainter& p, const Page& page, double pageHeight, double scale,
                  const std::function<QColor(const QColor&)>& colourOf) {
    p.setRenderHint(QPainter::Antialiasing);
    for (const PageObject& o : page.objects)
        if (o.is(ObjectType::Mark))
            paintMark(p, o, pageHeight, scale, colourOf(QColor(o.colour.isEmpty() ? MARK_YELLOW : o.colour)));
    const QTransform toPixels = pageToPixels(pageHeight, scale);
    for (const PageObject& o : page.objects)
        if (o.is(ObjectType::Ink))
            for (const Stroke& stroke : o.strokes)
                paintStroke(p, stroke, toPixels, scale, colourOf(QColor(stroke.colour)));
}

} // namespace wn
