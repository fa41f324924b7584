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

using Shape = std::variant<std::monostate, DrawnRect, DrawnLine, DrawnVertical>;

// Pieces of one rule agree in height and pen within these.
constexpr double PIECE_STROKE_TOL = 0.3;

DrawnLine lineBetween(QPointF p, QPointF q) {
    return {std::min(p.x(), q.x()), std::max(p.x(), q.x()), (p.y() + q.y()) / 2, std::abs(q.x() - p.x()),
            std::abs(q.y() - p.y())};
}

DrawnVertical verticalBetween(QPointF p, QPointF q) {
    return {(p.x() + q.x()) / 2, std::min(p.y(), q.y()), std::max(p.y(), q.y())};
}

// A lone `re`. Word processors draw table borders as zero-height rectangles, so a flat one is a line and a
// narrow one a vertical border.
Shape fromRect(QPointF a, QPointF b) {
    const double rw = std::abs(b.x() - a.x()), rh = std::abs(b.y() - a.y());
    if (rh <= RULE_FLATNESS && rw > 2) {
        DrawnLine line = lineBetween(a, b);
        line.stroke = rh;
        return line;
    }
    if (rw <= RULE_FLATNESS) return verticalBetween(a, b);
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
    if (points.size() == 2) {
        if (std::abs(points[0].x() - points[1].x()) <= RULE_FLATNESS) return verticalBetween(points[0], points[1]);
        return lineBetween(points[0], points[1]);
    }
    if (points.size() == 4) return fromQuad(points);
    return {};
}

// Keeps a painted shape; a horizontal line too short to be a rule is kept in `pieces`, as part of a rule
// drawn in segments perhaps.
void keep(Shape shape, double pen, DrawnShapes& out, QVector<DrawnLine>& pieces) {
    if (const auto* rect = std::get_if<DrawnRect>(&shape)) {
        out.rects.append(*rect);
    } else if (const auto* vertical = std::get_if<DrawnVertical>(&shape)) {
        if (vertical->y2 - vertical->y1 >= MIN_VERTICAL_LEN) out.verticals.append(*vertical);
    } else if (auto* line = std::get_if<DrawnLine>(&shape); line && line->dy <= RULE_FLATNESS) {
        if (line->stroke == 0) line->stroke = pen;
        if (line->dx > MIN_RULE_LEN)
            out.rules.append(*line);
        else if (line->dx > 0)
            pieces.append(*line);
    }
}

// Rows of short pieces on one line, end to end and of one stroke, joined; those that come out longer than
// MIN_RULE_LEN are rules.
QVector<DrawnLine> joinPieces(QVector<DrawnLine> pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const DrawnLine& a, const DrawnLine& b) { return a.y < b.y; });
    QVector<DrawnLine> rules;
    // Each group of pieces within AXIS_TOL of the one before in y is one line of the page, read left to right.
    for (qsizetype from = 0; from < pieces.size();) {
        qsizetype to = from + 1;
        while (to < pieces.size() && pieces[to].y - pieces[to - 1].y <= AXIS_TOL)
            ++to;
        std::sort(pieces.begin() + from, pieces.begin() + to,
                  [](const DrawnLine& a, const DrawnLine& b) { return a.x1 < b.x1; });
        for (qsizetype i = from; i < to; ++i) {
            DrawnLine run = pieces[i];
            while (i + 1 < to && pieces[i + 1].x1 - run.x2 <= SEGMENT_JOIN_GAP &&
                   std::abs(pieces[i + 1].stroke - run.stroke) <= PIECE_STROKE_TOL) {
                run.x2 = std::max(run.x2, pieces[i + 1].x2);
                run.dx = run.x2 - run.x1;
                run.dy = std::max(run.dy, pieces[i + 1].dy);
                ++i;
            }
            if (run.dx > MIN_RULE_LEN) rules.append(run);
        }
        from = to;
    }
    return rules;
}

// The pen's width in page space: the line width scaled by the matrix (its mean scale, for a turned or
// stretched one).
double penWidth(double lineWidth, const QTransform& m) {
    return lineWidth * std::sqrt(std::abs(m.determinant()));
}

} // namespace

DrawnShapes replayShapes(const QVector<PdfOperator>& ops) {
    DrawnShapes out;
    MatrixStack matrix;
    QVector<PathPart> path;
    QVector<DrawnLine> pieces;
    // The line width is saved and restored with the matrix; 1 is the PDF default.
    double lineWidth = 1;
    QVector<double> savedWidths;
    for (const PdfOperator& o : ops) {
        if (o.op == PdfOp::Save) savedWidths.append(lineWidth);
        if (o.op == PdfOp::Restore) lineWidth = savedWidths.isEmpty() ? 1 : savedWidths.takeLast();
        if (matrix.follow(o)) continue;
        const auto& v = o.args;
        switch (o.op) {
        case PdfOp::LineWidth:
            lineWidth = v[0];
            break;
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
            keep(fromPath(path), penWidth(lineWidth, matrix.ctm()), out, pieces);
            path.clear();
            break;
        default:
            break;
        }
    }
    out.rules += joinPieces(pieces);
    return out;
}

} // namespace wn
