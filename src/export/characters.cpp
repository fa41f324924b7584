#include "export/characters.h"

namespace wn {

const QString& WINANSI_EXTRA() {
    static const QString extra = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    return extra;
}

bool isWinAnsi(char32_t c) {
    return c <= 0x7F || (c >= 0xA0 && c <= 0xFF) || (c <= 0xFFFF && WINANSI_EXTRA().contains(QChar(c)));
}

bool isCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF65) || (c >= 0x3000 && c <= 0x303F);
}

bool hasCJK(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        if (isCJK(c)) return true;
    }
    return false;
}

QStringList unsupportedCharacters(const QString& text) {
    QStringList out;
    for (char32_t c : text.toUcs4()) {
        if (isWinAnsi(c) || isCJK(c)) continue;
        const QString ch = QString::fromUcs4(&c, 1);
        if (!out.contains(ch)) out.append(ch);
    }
    return out;
}

} // namespace wn
