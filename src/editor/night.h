#pragma once
// Night mode's colours: inverted, then hues turned by 180 degrees, so dark paper carries light print in its
// own colours. The page's picture and everything drawn over it (answers, later ink) turn alike.
#include <QColor>
#include <QImage>

namespace wn {

QRgb nightRgb(QRgb colour);
QColor nightColour(const QColor& colour);
// The night view of a picture, pixel by pixel.
QImage nightImage(const QImage& picture);

} // namespace wn
