#pragma once
// The rail's tool icons, drawn as paths into any box, so they stay crisp at every scale. `ink` is the line
// colour (the theme's text, or the accent when the tool is in hand); `own` is the tool's own colour, such as
// the Text tool's default text colour in its stripe.
class QColor;
class QPainter;
class QRectF;

namespace wn {

// An arrow.
void paintSelectIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);
// The letters "Aa" over a short stripe in `own`.
void paintTextIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);
// A pen, its nib in `own` (the pen colour).
void paintDrawIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);
// A broad marker over a stripe in the marker's colour.
void paintHighlightIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);
// A diagonal arrow with a faint box.
void paintShapeIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);
// An eraser block, tilted, over a line it has rubbed out.
void paintEraserIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);

// A framed picture: hills under a sun.
void paintImageIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);

// A microphone on its stand.
void paintVoiceIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);

// A rounded box with a line: a stamp's print.
void paintStampIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);
// A tick.
void paintMarkIcon(QPainter& painter, const QRectF& box, const QColor& ink, const QColor& own);

} // namespace wn
