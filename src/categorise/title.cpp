/*
 * Finds a title line among text items and turns it, or failing that the file name, into a readable
 * title. The file name goes through spacing, abbreviations and tidying in that order: the
 * abbreviation patterns rely on word boundaries that spacing creates, and tidying then settles
 * spaces and capitals.
 */
#include "categorise/title.h"

#include "categorise/text_runs.h"
#include "model/document.h"

#include <QRegularExpression>
#include <cmath>

namespace wn {

using namespace text;

namespace {

constexpr qsizetype MIN_TITLE_TEXT = 3;
constexpr qsizetype MIN_TITLE_LINE = 6;
constexpr qsizetype MAX_TITLE_LINE = 70;

// Unicode properties make \b treat accented letters as part of a word, so "ws" is not matched
// inside "éws".
QRegularExpression wordPattern(const char* pattern) {
    return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::CaseInsensitiveOption |
                                                              QRegularExpression::UseUnicodePropertiesOption);
}

// A header field's label rather than a title ("Name:", "Kelas").
bool isHeaderFurniture(const QString& line) {
    // The pattern covers the whole line, so "Name:" is furniture but "Name: Ali" is not.
    static const QRegularExpression furniture =
        wordPattern("^(?:name|date|class|form|score|mark|marks|total|student|nama|tarikh|kelas)[: ]*$");
    return furniture.match(line).hasMatch();
}

bool isWordCharacter(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == '_';
}

QString capitaliseFirst(const QString& s) {
    // This is 2 when the text starts with a surrogate pair, which must reach toUpper whole.
    const qsizetype first = leftCodePoints(s, 1).size();
    return s.left(first).toUpper() + s.mid(first);
}

// Every letter that starts the text or follows a non-word character, upper-cased.
QString capitaliseWords(const QString& s) {
    QString out;
    out.reserve(s.size());
    bool afterWord = false;
    forEachCodePoint(s, [&](char32_t c, qsizetype at, qsizetype length) {
        const QString piece = s.mid(at, length);
        out += !afterWord && QChar::isLetter(c) ? piece.toUpper() : piece;
        afterWord = isWordCharacter(c);
    });
    return out;
}

QString tidy(const QString& s) {
    static const QRegularExpression shouting(QStringLiteral("[A-Z]{4,}"));
    QString t = s.simplified();
    // Text is recased only if it has no lower case and holds four capitals in a row: "MATHS QUIZ"
    // becomes "Maths Quiz", while "PDF 3" stays as it is.
    if (t == t.toUpper() && shouting.match(t).hasMatch()) t = capitaliseWords(t.toLower());
    return capitaliseFirst(t);
}

// Underscores and hyphens, and dots except between two digits ("4.8" is a lesson number), become spaces;
// letters and digits that touch are spaced apart (T2Wk29 becomes T 2 Wk 29).
QString spaceOutFileName(const QString& name) {
    static const QRegularExpression joiners(QStringLiteral("[_\\-]+"));
    const QString s = QString(name).replace(joiners, QStringLiteral(" "));
    QString out;
    out.reserve(s.size() + 8);
    char32_t previous = 0;
    forEachCodePoint(s, [&](char32_t c, qsizetype at, qsizetype length) {
        // This may be half of a surrogate pair, which does no harm as it is only tested for being
        // an ASCII digit. At the end of the text it is 0, so a final dot becomes a space.
        const char32_t next = at + length < s.size() ? s.at(at + length).unicode() : 0;
        if (c == '.') {
            out += isAsciiDigit(previous) && isAsciiDigit(next) ? QStringLiteral(".") : QStringLiteral(" ");
        } else {
            const bool letterToDigit = QChar::isLetter(previous) && isAsciiDigit(c);
            const bool digitToLetter = isAsciiDigit(previous) && QChar::isLetter(c);
            if (letterToDigit || digitToLetter) out += QLatin1Char(' ');
            out += s.mid(at, length);
        }
        previous = c;
    });
    return out;
}

struct Abbreviation {
    QRegularExpression pattern;
    QString replacement;
};

// In this order; each a whole word in any letter case, with optional spaces before the number.
QString expandAbbreviations(QString s) {
    // Numbers outside a pattern's range are left alone, so "Form 7" and "Year 14" pass through
    // unchanged.
    static const QVector<Abbreviation> table = {
        {wordPattern("\\b(?:f|form) *([1-6])\\b"), QStringLiteral("Form \\1")},
        {wordPattern("\\b(?:yr|year) *(1[0-3]|[1-9])\\b"), QStringLiteral("Year \\1")},
        {wordPattern("\\b(?:t|term) *([1-4])\\b"), QStringLiteral("Term \\1")},
        {wordPattern("\\b(?:wk|week) *([0-9]{1,2})\\b"), QStringLiteral("Week \\1")},
        {wordPattern("\\b(?:ch|chap|chapter) *([0-9]{1,2})\\b"), QStringLiteral("Chapter \\1")},
        {wordPattern("\\b(?:l|lesson) *([0-9]{1,2})\\b"), QStringLiteral("Lesson \\1")},
        {wordPattern("\\bws\\b"), QStringLiteral("Worksheet")},
        {wordPattern("\\bhw\\b"), QStringLiteral("Homework")},
        {wordPattern("\\bsem *([12])\\b"), QStringLiteral("Semester \\1")},
    };
    for (const Abbreviation& a : table)
        s.replace(a.pattern, a.replacement);
    return s;
}

} // namespace

QString findTitle(const QVector<TitleTextItem>& items) {
    const TitleTextItem* best = nullptr;
    double bestSize = 0;
    for (const TitleTextItem& item : items) {
        if (codePointCount(item.str.trimmed()) < MIN_TITLE_TEXT) continue;
        // The sign is ignored because flipped text has a negative scale. A scale that is not
        // finite counts as 0, so it cannot beat a real size.
        const double size = std::isfinite(item.verticalScale) ? std::abs(item.verticalScale) : 0;
        // The strict comparison keeps the earliest item when sizes tie, and the null test lets an
        // item of size 0 be chosen if nothing larger turns up.
        if (!best || size > bestSize) {
            best = &item;
            bestSize = size;
        }
    }
    return best ? best->str.trimmed() : QString();
}

QString suggestTitle(const QString& fileName, const QString& titleLine) {
    const QString line = titleLine.trimmed();
    const qsizetype length = codePointCount(line);
    // Lines of 6 to 70 code points qualify, both ends included; an empty line has length 0 and
    // falls through to the file name.
    if (length >= MIN_TITLE_LINE && length <= MAX_TITLE_LINE && !isHeaderFurniture(line)) return tidy(line);

    // For example, "T2Wk29_ws" is spaced out to "T 2 Wk 29 ws" and then expanded to "Term 2 Week
    // 29 Worksheet".
    const QString fromName = tidy(expandAbbreviations(spaceOutFileName(stripExtension(fileName))));
    // A name made only of separators ("___.pdf") leaves nothing; the name as given is better than no title.
    return fromName.isEmpty() ? fileName.trimmed() : fromName;
}

} // namespace wn
