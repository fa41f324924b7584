#pragma once
// Paper drawn on screen: white, with its rules and dots snapped to whole pixels.
#include <QString>

class QPainter;

namespace wn {

// Paints paper `paperId` for a page `width` × `height` points onto a surface of width × scale by
// height × scale pixels, white background included, whatever transformation the painter had.
void drawPaper(QPainter& painter, const QString& paperId, double width, double height, double scale);

} // namespace wn
