#pragma once
// Which characters the finished PDF can write: the standard faces hold WinAnsi, the CJK face what its own
// character map holds (Chinese and Japanese, not Korean).
#include <QString>
#include <QStringList>

namespace wn {

// The 27 characters that Windows code page 1252 places at 0x80 to 0x9F.
const QString& WINANSI_EXTRA();

bool isWinAnsi(char32_t c);
// Radicals, kana, unified and compatibility ideographs, Hangul syllables, full-width forms, CJK punctuation:
// an answer holding one is drawn in the CJK face.
bool isCJK(char32_t c);
bool hasCJK(const QString& text);
// Every character of `answers` that the face drawing it cannot write, each once, in order of first
// appearance. Each answer is drawn in one face: the CJK face when it holds a CJK character, else a standard
// face. Tab and line breaks only shape the lines; every other control character is refused. Reads the CJK
// face when an answer needs it; throws PdfError when it cannot be read.
QStringList unsupportedCharacters(const QStringList& answers);
// A refused character as the student is shown it: itself, or its code ("U+0001") when it would not show.
QString characterName(const QString& character);

} // namespace wn
