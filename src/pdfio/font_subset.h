#pragma once
// What HarfBuzz reads from a TrueType/OpenType file: the characters its character map holds, and the file cut
// down to the characters a text uses, so that a large face (the CJK one is 10 MB) costs the file only what
// it draws.
#include <QByteArray>
#include <QSet>
#include <QString>

namespace wn {

// A TrueType/OpenType file holding only the glyphs of `text`'s characters (plus what they need). Throws
// PdfError when the file cannot be subset.
QByteArray subsetFont(const QByteArray& file, const QString& text);

// Every character the file's character map gives a glyph. Throws PdfError when the file is not a font.
QSet<char32_t> fontCharacters(const QByteArray& file);

} // namespace wn
