#pragma once
// Which characters the finished PDF can write: the standard faces hold WinAnsi, the CJK face holds Chinese,
// Japanese and Korean.
#include <QString>
#include <QStringList>

namespace wn {

// The 27 characters that Windows code page 1252 places at 0x80 to 0x9F.
const QString& WINANSI_EXTRA();

bool isWinAnsi(char32_t c);
// Radicals, kana, unified and compatibility ideographs, Hangul syllables, full-width forms, CJK punctuation.
bool isCJK(char32_t c);
bool hasCJK(const QString& text);
// Every character of `text` that no available face can write, each once, in order of first appearance.
QStringList unsupportedCharacters(const QString& text);

} // namespace wn
