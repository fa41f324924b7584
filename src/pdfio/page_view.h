#pragma once
// How a page in page space (points, origin bottom-left, y up, unrotated) maps onto a rendered view.
#include <QSizeF>
#include <QTransform>

namespace wn {

// 0, 90, 180 or 270: any angle snapped to the nearest quarter turn, clockwise.
int normaliseRotation(int degrees);

// The size of a page's view at `scale`, turned clockwise by `rotation` degrees.
QSizeF viewSize(QSizeF pageSize, double scale, int rotation);

// Page space to view pixels (origin top-left, y down) for that view.
QTransform pageToView(QSizeF pageSize, double scale, int rotation);

} // namespace wn
