#pragma once
// What a page holds in its own picture rather than on the overlay, drawn over the page as painted: its
// highlights and underlines first, then every freehand stroke in order, so ink lies over highlights.
#include "model/page.h"

#include <QColor>
#include <QTransform>
#include <functional>

class QPainter;

namespace wn {

// The marks' fallback colour, and the highlighter yellow of older strokes.
inline const QString MARK_YELLOW = QStringLiteral("#ffe066");

// Draws `page`'s marks and strokes with `painter`, whose own coordinates are the sheet's pixels; with a clip
// set, only those that reach into it. `scale` is
// pixels per point; a point (x, y) lands at (x × scale, (pageHeight − y) × scale). `colourOf` turns a stored
// colour into the one drawn (the night colours in night mode).
void paintPageInk(QPainter& painter, const Page& page, double pageHeight, double scale,
                  const std::function<QColor(const QColor&)>& colourOf);
// One stroke, as paintPageInk draws it.
void paintStroke(QPainter& painter, const Stroke& stroke, const QTransform& toPixels, double scale,
                 const QColor& colour);
// Page points (y up) to the sheet's pixels.
QTransform pageToPixels(double pageHeight, double scale);
// Where `stroke` is drawn on the sheet, in its pixels, with a pixel to spare.
QRectF strokeBounds(const Stroke& stroke, double pageHeight, double scale);

} // namespace wn
