#include "editor/night.h"

#include <algorithm>

namespace wn {

QRgb nightRgb(QRgb colour) {
    const auto clamp = [](double v) { return int(std::clamp(v, 0.0, 255.0)); };
    const double r = 255 - qRed(colour), g = 255 - qGreen(colour), b = 255 - qBlue(colour);
    // The hue-rotate matrix for 180 degrees.
    return qRgba(clamp(-0.574 * r + 1.430 * g + 0.144 * b), clamp(0.426 * r + 0.430 * g + 0.144 * b),
                 clamp(0.426 * r + 1.430 * g - 0.856 * b), qAlpha(colour));
}

QColor nightColour(const QColor& colour) {
    return QColor::fromRgba(nightRgb(colour.rgba()));
}

QImage nightImage(const QImage& picture) {
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    // A page is mostly long runs of one colour (paper, print): each run's colour is worked out once.
    QRgb from = 0xffffffffu, to = nightRgb(from) | 0xff000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (line[x] != from) {
                from = line[x];
                to = nightRgb(from) | 0xff000000u;
            }
            line[x] = to;
        }
    }
    return out;
}

} // namespace wn
