#include "detect/drawn_shapes.h"

#include <QPointF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <variant>

namespace wn {

namespace {

// One path-construction operator with its points already in page space.
struct PathPart {
    PdfOp op;
    QPointF a, b; // move/line: a; rectangle: two opposite corners
};

using Shape = std::variant<std::monostate, DrawnRect, DrawnLine>;

DrawnLine lineBetween(QPointF p, QPointF q) {
    return {std::min(p.x(), q.x()), std::max(p.x(), q.x()), (p.y() + q.y()) / 2, std::abs(q.x() - p.x()),
            std::abs(q.y() - p.y())};
}

// A lone `re`. Word processors draw table borders as zero-height rectangles, so a flat one is a line.
Shape fromRect(QPointF a, QPointF b) {
    const double rw = std::abs(b.x() - a.x()), rh = std::abs(b.y() - a.y());
    if (rh <= RULE_FLATNESS && rw > 2) return lineBetween(a, b);
    if (rw <= RULE_FLATNESS) return {};
    return DrawnRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), rw, rh};
}

// Four points make a rectangle only when each sits on a corner of their bounding box.
Shape fromQuad(const QVector<QPointF>& points) {
    double minX = points[0].x(), maxX = minX, minY = points[0].y(), maxY = minY;
    for (QPointF p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    const auto near = [](double v, double edge) { return std::abs(v - edge) <= AXIS_TOL; };
    for (QPointF p : points)
        if (!(near(p.x(), minX) || near(p.x(), maxX)) || !(near(p.y(), minY) || near(p.y(), maxY))) return {};
    if (maxX - minX < 2 || maxY - minY < 2) return {};
    return DrawnRect{minX, minY, maxX - minX, maxY - minY};
}

Shape fromPath(const QVector<PathPart>& path) {
    if (path.size() == 1 && path[0].op == PdfOp::Rect) return fromRect(path[0].a, path[0].b);
    QVector<QPointF> points;
    for (const PathPart& part : path) {
        if (part.op == PdfOp::MoveTo || part.op == PdfOp::LineTo)
            points.append(part.a);
        else if (part.op != PdfOp::ClosePath)
            return {}; // curves, or a rectangle among other pieces
    }
    // A closing point that repeats the first is not a fifth corner.
    if (points.size() == 5 && std::abs(points[0].x() - points[4].x()) <= AXIS_TOL &&
        std::abs(points[0].y() - points[4].y()) <= AXIS_TOL)
        points.removeLast();
    if (points.size() == 2) return lineBetween(points[0], points[1]);
    if (points.size() == 4) return fromQuad(points);
    return {};
}

void keep(const Shape& shape, DrawnShapes& out) {
    if (const auto* rect = std::get_if<DrawnRect>(&shape))
        out.rects.append(*rect);
    else if (const auto* line = std::get_if<DrawnLine>(&shape);
             line && line->dy <= RULE_FLATNESS && line->dx > MIN_RULE_LEN)
        out.rules.append(*line);
}

} // namespace

DrawnShapes replayShapes(const QVector<PdfOperator>& ops) {
    DrawnShapes out;
    MatrixStack matrix;
    QVector<PathPart> path;
    for (const PdfOperator& o : ops) {
        if (matrix.follow(o)) continue;
        const auto& v = o.args;
        switch (o.op) {
        case PdfOp::MoveTo:
        case PdfOp::LineTo:
            path.append({o.op, matrix.map(v[0], v[1]), {}});
            break;
        case PdfOp::Rect:
            path.append({o.op, matrix.map(v[0], v[1]), matrix.map(v[0] + v[2], v[1] + v[3])});
            break;
        case PdfOp::CurveTo:
        case PdfOp::CurveToV:
        case PdfOp::CurveToY:
        case PdfOp::ClosePath:
            path.append({o.op, {}, {}});
            break;
        // Clipping paths (usually the whole page) and unpainted paths are never answer areas.
        case PdfOp::Clip:
        case PdfOp::ClipEvenOdd:
        case PdfOp::EndPath:
            path.clear();
            break;
        case PdfOp::Stroke:
        case PdfOp::CloseStroke:
        case PdfOp::Fill:
        case PdfOp::FillEvenOdd:
        case PdfOp::FillStroke:
        case PdfOp::FillStrokeEvenOdd:
        case PdfOp::CloseFillStroke:
        case PdfOp::CloseFillStrokeEvenOdd:
            keep(fromPath(path), out);
            path.clear();
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace wn
