/*
 * Paints paper onto a pixel surface: the whole device is cleared to white, then the lines and dots
 * from paperGeometry are scaled from points and drawn over it. The geometry measures y upwards
 * from the bottom edge and the painter downwards from the top, so every y is flipped before
 * scaling. The painter's state is saved first and restored last, so the caller gets back its own
 * transformation, pen and hints.
 */
#include "paper/draw_paper.h"

#include "paper/paper_geometry.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace wn {

namespace {

QColor inkColour(const PaperInk& ink) {
    return QColor(int(std::lround(ink.r * 255)), int(std::lround(ink.g * 255)),
                  int(std::lround(ink.b * 255)));
}

} // namespace

void drawPaper(QPainter& painter, const QString& paperId, double width, double height, double scale) {
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPaintDevice* device = painter.device();
    painter.fillRect(QRectF(0, 0, device->width(), device->height()), Qt::white);

    const PaperGeometry geometry = paperGeometry(paperId, width, height);
    for (const PaperLine& line : geometry.lines) {
        const PaperInk& ink = paperInk(line.ink);
        double x1 = line.x1 * scale, x2 = line.x2 * scale;
        double y1 = (height - line.y1) * scale, y2 = (height - line.y2) * scale;
        // A thin line between two pixel rows comes out as two grey ones; centre it on one row instead.
        if (ink.width * scale <= 1.6) {
            // A level line at y = 100.3 moves to 100.5, the middle of pixel row 100. Slanted lines
            // stay where they are.
            if (std::abs(y1 - y2) < 0.01)
                y1 = y2 = std::round(y1) + 0.5;
            else if (std::abs(x1 - x2) < 0.01)
                x1 = x2 = std::round(x1) + 0.5;
        }
        // Thinner pens would fade under antialiasing, so 0.5 points at scale 1 is drawn 0.75
        // pixels wide.
        QPen pen(inkColour(ink), std::max(0.75, ink.width * scale));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }

    if (!geometry.dots.isEmpty()) {
        // Squares: at this size they cannot be told from circles, and cost far less.
        const PaperInk& ink = paperInk(QStringLiteral("dot"));
        // Zooming out never shrinks a dot: radius 0.7 stays 0.7 pixels at scale 0.5 and becomes
        // 1.4 at scale 2.
        const double r = std::max(ink.width, ink.width * scale);
        const QColor colour = inkColour(ink);
        for (const PaperDot& dot : geometry.dots) {
            const double left = std::round(dot.x * scale - r);
            const double top = std::round((height - dot.y) * scale - r);
            painter.fillRect(QRectF(left, top, 2 * r, 2 * r), colour);
        }
    }
    painter.restore();
}

} // namespace wn
