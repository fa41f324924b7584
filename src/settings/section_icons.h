#pragma once
// The small line icon (15 pixels) before each section's name in the settings navigation.
#include <QColor>
#include <QIcon>

namespace wn {

QIcon sectionIcon(const QString& sectionId, const QColor& ink);

} // namespace wn
