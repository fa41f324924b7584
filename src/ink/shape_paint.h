#pragma once
// How a shape looks on screen, drawn in pixels between the two ends of the drag that made it: a box with
// corners rounded by 2 pixels, the ellipse inscribed in the box, a line with round caps, or an arrow (a line
// with a filled head at its end). A filled box or ellipse is first filled at 18% strength.
#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

namespace wn {

inline const QString SHAPE_LINE = QStringLiteral("line");
inline const QString SHAPE_ARROW = QStringLiteral("arrow");
inline const QString SHAPE_BOX = QStringLiteral("rect");
inline const QString SHAPE_ELLIPSE = QStringLiteral("ellipse");

// `lineWidth` in pixels.
void paintShape(QPainter& painter, const QString& kind, QPointF from, QPointF to, const QColor& colour,
                double lineWidth, bool filled);

} // namespace wn
