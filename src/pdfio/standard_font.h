#pragma once
// The 14 standard PDF faces, which every reader has and no file embeds, written in WinAnsi encoding.
#include <QByteArray>
#include <QString>

namespace wn {

// The text in WinAnsi. Throws PdfError naming the first character that the encoding cannot hold.
QByteArray winAnsiEncode(const QString& text);

// The advance width of `text` in a standard face ("Helvetica-Bold") at `size` points.
double standardTextWidth(const QString& standardFont, double size, const QString& text);

} // namespace wn
