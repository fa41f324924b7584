/*
 * Paints a page's stored marks and ink in two passes over its objects. Stored coordinates are page
 * points with y up: paintMark flips y itself, while strokes go through the one matrix from
 * pageToPixels. With a clip set, strokeBounds lets a repaint skip strokes lying outside it. The
 * bounds and the pen both take their width from strokeLineWidth, so the two must stay in step.
 */
#include "ink/ink_replay.h"

#include "ink/marks.h"

#include "ink/stroke_path.h"

#include <QPainter>
#include <algorithm>

namespace wn {

namespace {

void paintMark(QPainter& p, const PageObject& mark, double pageHeight, double scale, const QColor& colour) {
    if (mark.kind == MARK_UNDERLINE) {
        // The bar sits on the rectangle's bottom edge: with a page 800 high, scale 2, y 700 and h
        // 12, that edge is at 224 and the 2.8 pixel bar starts at 221.2.
        const double bar = std::max(1.0, 1.4 * scale);
        for (const RectF& r : mark.rects)
            p.fillRect(QRectF(r.x * scale, (pageHeight - r.y + r.h) * scale - bar, r.w * scale, bar), colour);
        return;
    }
    // Multiplied, so the printed words under a highlight stay dark, as under a real highlighter.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const RectF& r : mark.rects)
        p.fillRect(QRectF(r.x * scale, (pageHeight - r.y) * scale, r.w * scale, r.h * scale), colour);
    // Without this reset the strokes painted next would multiply too.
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
    // The path is mapped here instead of transforming the painter, because the pen's width is
    // already in pixels and would be scaled a second time.
    p.drawPath(toPixels.map(strokePath(stroke.points)));
    p.restore();
}

QRectF strokeBounds(const Stroke& stroke, double pageHeight, double scale) {
    if (stroke.points.isEmpty()) return {};
    // A quadratic piece never leaves the hull of its points.
    double left = stroke.points.first().x, right = left, bottom = stroke.points.first().y, top = bottom;
    for (const PointF& pt : stroke.points) {
        left = std::min(left, pt.x);
        right = std::max(right, pt.x);
        bottom = std::min(bottom, pt.y);
        top = std::max(top, pt.y);
    }
    // Half the line reaches beyond the path: a width of 2 at scale 2 gives 2 + 1 = 3 pixels on
    // each side.
    const double spare = strokeLineWidth(stroke, scale) / 2 + 1;
    return QRectF(QPointF(left * scale, (pageHeight - top) * scale),
                  QPointF(right * scale, (pageHeight - bottom) * scale))
        .adjusted(-spare, -spare, spare, spare);
}

void paintPageInk(QPainter& p, const Page& page, double pageHeight, double scale,
                  const std::function<QColor(const QColor&)>& colourOf) {
    p.setRenderHint(QPainter::Antialiasing);
    // An empty rectangle stands for no clip, and then no stroke is skipped for its place.
    const QRectF clip = p.hasClipping() ? p.clipBoundingRect() : QRectF();
    for (const PageObject& o : page.objects)
        if (o.is(ObjectType::Mark))
            paintMark(p, o, pageHeight, scale, colourOf(QColor(o.colour.isEmpty() ? MARK_YELLOW : o.colour)));
    const QTransform toPixels = pageToPixels(pageHeight, scale);
    for (const PageObject& o : page.objects)
        if (o.is(ObjectType::Ink))
            for (const Stroke& stroke : o.strokes)
                if (clip.isEmpty() || strokeBounds(stroke, pageHeight, scale).intersects(clip))
                    paintStroke(p, stroke, toPixels, scale, colourOf(QColor(stroke.colour)));
}

} // namespace wn
