/*
 * Lower-cases the text, cuts it into runs of letters, skips the listed filler and tallies the
 * rest. Lowering comes first because the letter test does not accept ASCII capitals.
 */
#include "categorise/text_runs.h"
#include "topics/topics.h"
#include "topics/word_lists.h"

namespace wn {

namespace {

bool isKeywordLetter(char32_t c) {
    return text::isAsciiLower(c) || (c >= 0xE0 && c <= 0x24F);
}

} // namespace

QVector<TermCount> extractKeywords(const QString& text) {
    TermTally tally;
    for (const QString& word : text::runsOf(text.toLower(), isKeywordLetter, MIN_WORD_LEN)) {
        if (COMMON_WORDS.contains(word) || WORKSHEET_WORDS.contains(word)) continue;
        tally.add(word, word);
    }
    return tally.ranked(MIN_KEYWORD_COUNT, MAX_KEYWORDS);
}

} // namespace wn
