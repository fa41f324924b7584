/*
 * Finds names by their capitals: the text is cut into tokens, neighbouring capitalised words and
 * acronyms are gathered into runs, and runs made only of filler are dropped. What is left is
 * tallied without regard to case, and phrases that repeat are ranked.
 */
#include "categorise/text_runs.h"
#include "topics/topics.h"
#include "topics/word_lists.h"

#include <algorithm>

namespace wn {

namespace {

constexpr qsizetype MIN_RUN_WORDS = 2;
constexpr qsizetype MAX_RUN_WORDS = 5;
constexpr int MIN_PHRASE_COUNT = 2;

bool isLowerLetter(char32_t c) {
    return text::isAsciiLower(c) || (c >= 0xE0 && c <= 0x24F);
}
bool isTokenCharacter(char32_t c) {
    return text::isAsciiLetter(c) || (c >= 0xE0 && c <= 0x24F) || text::isApostrophe(c) || c == '-';
}

// An ASCII capital followed only by lower-case letters, apostrophes or hyphens ("Revolution", "O'Neil").
bool isCapitalisedWord(const QString& token) {
    // Reads the first character unchecked, so the token must not be empty; runsOf is asked for at
    // least one character.
    if (!text::isAsciiUpper(token.at(0).unicode())) return false;
    return std::all_of(token.begin() + 1, token.end(), [](QChar c) {
        return isLowerLetter(c.unicode()) || text::isApostrophe(c.unicode()) || c == QLatin1Char('-');
    });
}

// Two to six ASCII capitals ("DNA", "ICT").
bool isAcronym(const QString& token) {
    return token.size() >= 2 && token.size() <= 6 &&
           std::all_of(token.begin(), token.end(), [](QChar c) { return text::isAsciiUpper(c.unicode()); });
}

// Runs of capitalised words and acronyms, which connectors may join, of 2 to 5 words.
QStringList capitalisedRuns(const QString& text) {
    QStringList runs, run;
    auto endRun = [&] {
        // A connector belongs only between words: "Bank of England and" loses its last word and
        // counts as three.
        while (!run.isEmpty() && CONNECTORS.contains(run.last().toLower()))
            run.removeLast();
        // Measured after the trimming. A run of six words or more is dropped whole, not cut to
        // five.
        if (run.size() >= MIN_RUN_WORDS && run.size() <= MAX_RUN_WORDS)
            runs.append(run.join(QLatin1Char(' ')));
        run.clear();
    };
    for (const QString& token : text::runsOf(text, isTokenCharacter, 1)) {
        // A lower-case connector can continue a run but not start one, while a capitalised "The"
        // passes as an ordinary capitalised word and can.
        if (isCapitalisedWord(token) || isAcronym(token))
            run.append(token);
        else if (!run.isEmpty() && CONNECTORS.contains(token.toLower()))
            run.append(token);
        else
            endRun();
    }
    endRun();
    return runs;
}

// A capitalised sentence fragment ("The Following") rather than a name.
bool saysNothing(const QString& lowered) {
    const QStringList words = lowered.split(QLatin1Char(' '));
    // One telling word is enough to keep a phrase: "bank" saves "bank of england".
    return std::all_of(words.begin(), words.end(), [](const QString& w) {
        return w.size() < 3 || COMMON_WORDS.contains(w) || WORKSHEET_WORDS.contains(w);
    });
}

} // namespace

QVector<TermCount> extractTopicPhrases(const QString& text) {
    TermTally tally;
    for (const QString& phrase : capitalisedRuns(text)) {
        // "World War" and "WORLD WAR" share a key, and the form met first is the one shown.
        const QString key = phrase.toLower();
        if (!saysNothing(key)) tally.add(key, phrase);
    }
    return tally.ranked(MIN_PHRASE_COUNT, MAX_PHRASES);
}

} // namespace wn
