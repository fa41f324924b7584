/*
 * Decides whether the face that will draw a text can write each of its characters, working in
 * whole code points so that a surrogate pair counts as one.
 */
#include "export/characters.h"

#include "export/font_files.h"

namespace wn {

namespace {

bool isLayout(char32_t c) {
    return c == U'\t' || c == U'\n' || c == U'\r';
}

} // namespace

const QString& WINANSI_EXTRA() {
    static const QString extra = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    return extra;
}

bool isWinAnsi(char32_t c) {
    // The range test comes before QChar, which holds only 16 bits and would cut a larger code
    // point down to another character.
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

QStringList unsupportedCharacters(const QStringList& answers) {
    QStringList out;
    for (const QString& answer : answers) {
        // One CJK character moves the whole answer to that face, so its Latin letters are checked
        // there too.
        const QSet<char32_t>* cjkFace = hasCJK(answer) ? &cjkFontFile().characters : nullptr;
        for (char32_t c : answer.toUcs4()) {
            if (isLayout(c)) continue;
            if (QChar::category(c) != QChar::Other_Control && (cjkFace ? cjkFace->contains(c) : isWinAnsi(c)))
                continue;
            const QString ch = QString::fromUcs4(&c, 1);
            if (!out.contains(ch)) out.append(ch);
        }
    }
    return out;
}

QString characterName(const QString& character) {
    // An empty string yields 0 here and so is named "U+0000".
    const char32_t c = character.toUcs4().value(0);
    if (QChar::isPrint(c) && !QChar::isSpace(c)) return character;
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace wn
