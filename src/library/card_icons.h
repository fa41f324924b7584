#pragma once
// The small drawings on a card: the document icon with its kind label, the padlock, the checkbox tick and
// the foot buttons' symbols.
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace wn {

struct ThemePalette;

// The document icon alone, 38 × 47 pixels in `colour`.
QPixmap documentIcon(const QColor& colour, qreal ratio);
// The document icon at 38 × 47 pixels in the muted text colour, the kind label ("PDF", "NOTES", …) under it,
// both centred in `area`.
void paintDocumentIcon(QPainter& p, const QRect& area, const QString& kind, const ThemePalette& theme);
// A white padlock on a dark disc, `size` pixels tall, centred on `centre`.
void paintPadlock(QPainter& p, const QPointF& centre, qreal size);
void paintTick(QPainter& p, const QRectF& box, const QColor& colour);
void paintGlyph(QPainter& p, const QRect& box, const QString& glyph, const QColor& colour, qreal pixels);
void paintInfoIcon(QPainter& p, const QRect& box, const QColor& colour);
void paintTrash(QPainter& p, const QRect& box, const QColor& colour);

} // namespace wn
