#pragma once
// The small "Wispel Notes" credit that exports carry in a page's bottom-right corner: a dark rounded tile
// with an orange "W", the name, and the maker's name spaced out beneath it. One layout serves the finished
// PDF and the pictures that show the credit. Units are points; x grows rightwards from the tile's left edge,
// y upwards from the name's baseline region (the mark's baseline, 24 points above the page's bottom edge).
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>

namespace wn {

struct CreditPaint {
    double r = 0, g = 0, b = 0; // 0–1
    double opacity = 1;
};

struct CreditText {
    QString text;
    bool bold = false;
    double size = 0;
    QPointF origin; // the start of the text's baseline
    CreditPaint paint;
};

struct CreditMark {
    QRectF tile; // (x, y) its bottom-left corner
    double tileRadius = 0;
    CreditPaint tilePaint;
    QVector<CreditText> texts; // the spaced-out line letter by letter
    double width = 0;          // tile, gap and the wider of the two lines
};

// How wide Helvetica, bold or regular, sets `text` at `size` points.
using HelveticaAdvance = std::function<double(const QString& text, bool bold, double size)>;

CreditMark creditMark(const HelveticaAdvance& advance);

} // namespace wn
