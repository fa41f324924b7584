/*
 * Converts between typed colour text, "#rrggbb" codes and HSV. Free text goes through normaliseHex
 * first, because hsvFromHex reads digits at fixed positions and checks nothing. hexFromHsv gives
 * the same normalised form back, so its result can be fed to either of the others.
 */
#include "colourpick/colour_code.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace wn {

std::optional<QString> normaliseHex(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    QString digits = m.captured(1).toLower();
    if (digits.size() == 3)
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    return QStringLiteral("#") + digits;
}

static int channel(double value) {
    return std::clamp(int(std::lround(value * 255)), 0, 255);
}

QString hexFromHsv(const Hsv& hsv) {
    // Wraps any hue into one turn, then counts in sixths: -30 becomes 330, then 5.5, which is the
    // default sector below. A hue of 360 becomes 0.
    const double h = std::fmod(std::fmod(hsv.h, 360) + 360, 360) / 60;
    const double c = hsv.v * hsv.s;
    const double x = c * (1 - std::abs(std::fmod(h, 2) - 1));
    const double m = hsv.v - c;
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return QStringLiteral("#%1%2%3")
        .arg(channel(r + m), 2, 16, QLatin1Char('0'))
        .arg(channel(g + m), 2, 16, QLatin1Char('0'))
        .arg(channel(b + m), 2, 16, QLatin1Char('0'));
}

Hsv hsvFromHex(const QString& code) {
    const double r = code.mid(1, 2).toInt(nullptr, 16) / 255.0;
    const double g = code.mid(3, 2).toInt(nullptr, 16) / 255.0;
    const double b = code.mid(5, 2).toInt(nullptr, 16) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0 ? d / max : 0;
    if (d > 0) {
        // Adding 6 before fmod keeps reds that lean to blue from going negative: "#ff0080" gives
        // about -0.50, then 5.50, so hue 329.9.
        if (max == r)
            out.h = 60 * std::fmod((g - b) / d + 6, 6);
        else if (max == g)
            out.h = 60 * ((b - r) / d + 2);
        else
            out.h = 60 * ((r - g) / d + 4);
    }
    return out;
}

} // namespace wn
