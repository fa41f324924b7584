/*
 * Implements the shared helpers for counting, cutting and splitting text, measuring length in code
 * points rather than UTF-16 units.
 */
#include "categorise/text_runs.h"

#include <QRegularExpression>

namespace wn::text {

qsizetype codePointCount(const QString& s) {
    qsizetype count = 0;
    forEachCodePoint(s, [&](char32_t, qsizetype, qsizetype) { ++count; });
    return count;
}

QString leftCodePoints(const QString& s, qsizetype n) {
    qsizetype end = 0;
    // taken counts code points while end counts UTF-16 units: for a leading emoji and n = 1, end
    // becomes 2.
    for (qsizetype taken = 0; taken < n && end < s.size(); ++taken) {
        const bool pair = s.at(end).isHighSurrogate() && end + 1 < s.size() && s.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return s.left(end);
}

QStringList lowerAsciiWords(const QString& lowered, qsizetype minLength) {
    return runsOf(lowered, isAsciiLower, minLength);
}

QString spaceOutSeparators(const QString& s) {
    static const QRegularExpression separators(QStringLiteral("[_.\\-]+"));
    return QString(s).replace(separators, QStringLiteral(" "));
}

} // namespace wn::text
