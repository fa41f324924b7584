#pragma once
// The small glyph of each notification kind, drawn in the kind's colour.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace wn {

// The colour of a kind's edge and icon in the palette in force.
QColor toastColour(const QString& kind);
// Draws the icon of `kind` into `box`; `spin` (0–1) turns the busy arc.
void paintToastIcon(QPainter& p, const QRectF& box, const QString& kind, double spin);

} // namespace wn
