#include "pdfio/page_view.h"

#include <cmath>

namespace wn {

int normaliseRotation(int degrees) {
    const int quarter = int(std::lround(degrees / 90.0)) % 4;
    return (quarter + 4) % 4 * 90;
}

QSizeF viewSize(QSizeF pageSize, double scale, int rotation) {
    const QSizeF scaled = pageSize * scale;
    return normaliseRotation(rotation) % 180 ? scaled.transposed() : scaled;
}

QTransform pageToView(QSizeF pageSize, double scale, int rotation) {
    const double w = pageSize.width() * scale, h = pageSize.height() * scale;
    // The upright view flips y; each quarter turn clockwise then maps the page's corners onto the view's.
    switch (normaliseRotation(rotation)) {
    case 90:
        return QTransform(0, scale, scale, 0, 0, 0); // (x, y) → (y s, x s)
    case 180:
        return QTransform(-scale, 0, 0, scale, w, 0); // (x, y) → (w − x s, y s)
    case 270:
        return QTransform(0, -scale, -scale, 0, h, w); // (x, y) → (h − y s, w − x s)
    default:
        return QTransform(scale, 0, 0, -scale, 0, h); // (x, y) → (x s, h − y s)
    }
}

} // namespace wn
