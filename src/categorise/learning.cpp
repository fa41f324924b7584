/*
 * Picks the words of a file name and title worth learning for a category, by cutting the text into
 * runs of letters and dropping those that a word list, the vocabularies or an earlier pick already
 * covers.
 */
#include "categorise/learning.h"

#include "categorise/text_runs.h"
#include "categorise/vocabulary.h"
#include "model/document.h"

#include <QSet>

namespace wn {

namespace {

// Words in almost every file name; learning them would file everything into one subject.
const QSet<QString> FORMAT_WORDS = {"pdf",   "doc",   "docx", "scan",    "copy",
                                    "final", "draft", "new",  "untitled"};

bool isNameLetter(char32_t c) {
    return text::isAsciiLetter(c) || (c >= 0xC0 && c <= 0x24F);
}

} // namespace

QStringList learnableTokens(const QString& fileName, const QString& title) {
    const QString source = text::spaceOutSeparators(stripExtension(fileName) + QLatin1Char(' ') + title);
    QStringList tokens;
    // Digits end a run, so "Wk29" yields only "Wk", which is dropped for having under three
    // letters.
    for (const QString& run : text::runsOf(source, isNameLetter, 3)) {
        const QString token = run.toLower();
        if (STOPWORDS.contains(token) || FORMAT_WORDS.contains(token) || !subjectsHolding(token).isEmpty() ||
            tokens.contains(token))
            continue;
        tokens.append(token);
        if (tokens.size() == MAX_LEARNABLE_TOKENS) break;
    }
    return tokens;
}

} // namespace wn
