/*
 * Lays out the credit as a tile and positioned pieces of text, measuring with the caller's advance
 * function so that no font is needed here.
 */
#include "export/credit_mark.h"

#include <algorithm>

namespace wn {

namespace {
constexpr double NAME_SIZE = 7.5, LINE_SIZE = 4.4, TILE = 11, GAP = 4;
const QString NAME = QStringLiteral("Wispel Notes");
const QString LINE = QStringLiteral("WISPEL EDUCATION");
} // namespace

CreditMark creditMark(const HelveticaAdvance& advance) {
    CreditMark mark;
    mark.tile = QRectF(0, -1.5, TILE, TILE);
    mark.tileRadius = 2.6;
    mark.tilePaint = {0.11, 0.11, 0.12, 0.72};
    mark.texts.append({NAME.left(1), true, TILE * 0.62, {2.86, 1.4}, {1, 0.58, 0, 0.95}});
    mark.texts.append({NAME, true, NAME_SIZE, {TILE + GAP, 4.4}, {0.42, 0.42, 0.46, 0.9}});
    // Letter-spaced by hand: each letter is placed on its own.
    double x = TILE + GAP;
    for (const QChar letter : LINE) {
        mark.texts.append({QString(letter), false, LINE_SIZE, {x, -0.6}, {0.62, 0.62, 0.66, 0.8}});
        x += advance(QString(letter), false, LINE_SIZE) + LINE_SIZE * 0.055;
    }
    // The second line's spacing adds 0.055 of its size after each of 16 characters, 0.88 in all,
    // which the 0.9 here covers; at size 4.4 that is 3.96 points.
    const double text =
        std::max(advance(NAME, true, NAME_SIZE), advance(LINE, false, LINE_SIZE) + LINE_SIZE * 0.9);
    mark.width = TILE + GAP + text;
    return mark;
}

} // namespace wn
