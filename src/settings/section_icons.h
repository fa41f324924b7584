#pragma once
// The small line icon (15 pixels) before each section's name in the settings navigation.
#include <QColor>
#include <QIcon>

namespace wn {

QIcon sectionIcon(const QString& sectionId, const QColor& ink);
// The padlock of a locked subject and the bin of a delete button, `size` pixels square, drawn rather than
// left to an emoji font the desktop may not have.
QPixmap padlockPixmap(int size, qreal ratio);
QIcon binIcon(const QColor& ink);

} // namespace wn
