#pragma once
// Code-point level text helpers shared by the detectors: character classes, runs and cuts.
#include <QString>
#include <QStringList>

namespace wn::text {

inline bool isAsciiUpper(char32_t c) {
    return c >= 'A' && c <= 'Z';
}
inline bool isAsciiLower(char32_t c) {
    return c >= 'a' && c <= 'z';
}
inline bool isAsciiLetter(char32_t c) {
    return isAsciiUpper(c) || isAsciiLower(c);
}
inline bool isAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
inline bool isHan(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}
inline bool isTamil(char32_t c) {
    return c >= 0x0B80 && c <= 0x0BFF;
}
inline bool isApostrophe(char32_t c) {
    return c == '\'' || c == 0x2019;
}

// Calls f(codePoint, index, length) for every code point of s, where index and length are in UTF-16 units.
// A lone surrogate is passed as itself.
template <typename F> void forEachCodePoint(const QString& s, F&& f) {
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, s.at(i + 1)), i, qsizetype(2));
            i += 2;
        } else {
            f(char32_t(c.unicode()), i, qsizetype(1));
            ++i;
        }
    }
}

qsizetype codePointCount(const QString& s);
// The first n code points of s (never splits a surrogate pair).
QString leftCodePoints(const QString& s, qsizetype n);

// The maximal runs of code points for which inRun holds, keeping those at least minLength code points long.
template <typename P> QStringList runsOf(const QString& s, P&& inRun, qsizetype minLength) {
    QStringList runs;
    qsizetype start = -1, length = 0;
    auto close = [&](qsizetype end) {
        if (start >= 0 && length >= minLength) runs.append(s.mid(start, end - start));
        start = -1;
        length = 0;
    };
    forEachCodePoint(s, [&](char32_t c, qsizetype at, qsizetype) {
        if (!inRun(c)) return close(at);
        if (start < 0) start = at;
        ++length;
    });
    close(s.size());
    return runs;
}

// Every run of at least minLength letters a–z (the text is expected lower-cased already).
QStringList lowerAsciiWords(const QString& lowered, qsizetype minLength);

// Every run of underscores, hyphens and dots turned into one space, as file names separate their words.
QString spaceOutSeparators(const QString& s);

} // namespace wn::text
