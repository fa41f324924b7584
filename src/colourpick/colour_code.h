#pragma once
// Colour codes ("#rrggbb") and the hue, saturation and brightness the picker works in.
#include <QString>
#include <optional>

namespace wn {

// A typed code as "#rrggbb" in lower case: with or without "#", three digits (each doubled) or six, any
// letter case, surrounding spaces ignored. Anything else is not a colour.
std::optional<QString> normaliseHex(const QString& text);

struct Hsv {
    double h = 0; // 0 to 360
    double s = 0; // 0 to 1
    double v = 0; // 0 to 1
};

// The standard conversion; each channel round(value × 255), limited to 0–255, as two lower-case digits.
QString hexFromHsv(const Hsv& hsv);
// `code` must be a normalised colour code. A grey has hue 0.
Hsv hsvFromHex(const QString& code);

} // namespace wn
