#pragma once
// Cutting a font file down to the characters a text uses, so that a large face (the CJK one is 10 MB) costs
// the file only what it draws.
#include <QByteArray>
#include <QString>

namespace wn {

// A TrueType/OpenType file holding only the glyphs of `text`'s characters (plus what they need). Throws
// PdfError when the file cannot be subset.
QByteArray subsetFont(const QByteArray& file, const QString& text);

} // namespace wn
