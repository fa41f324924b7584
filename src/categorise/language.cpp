/*
 * Judges the language of a text and counts its words. detectLanguage counts Han, Tamil and Latin
 * characters in a sample and answers from the script alone where Tamil or Han is plentiful; other
 * text is split into words and compared with two marker lists. countWords shares the code-point
 * walk but has its own, wider idea of a word.
 */
#include "categorise/language.h"

#include "categorise/text_runs.h"

#include <QSet>

namespace wn {

using namespace text;

namespace {

const QSet<QString> MALAY_MARKERS = {
    "yang",  "dan",      "untuk",   "dengan", "ini",   "itu",  "adalah", "tidak", "akan",   "pada",
    "dalam", "daripada", "kepada",  "ialah",  "boleh", "anda", "saya",   "kita",  "mereka", "sila",
    "jawab", "soalan",   "berikut", "bagi",   "oleh",  "atau", "juga",   "telah", "sudah",  "kerana"};

const QSet<QString> ENGLISH_MARKERS = {"the",  "and",   "for",       "with",   "this",    "that",    "from",
                                       "have", "which", "you",       "your",   "are",     "was",     "were",
                                       "will", "can",   "not",       "but",    "all",     "how",     "what",
                                       "why",  "when",  "their",     "there",  "been",    "into",    "than",
                                       "then", "them",  "following", "answer", "explain", "describe"};

constexpr qsizetype LANGUAGE_SAMPLE = 8000;

bool startsWord(char32_t c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || (c >= 0xC0 && c <= 0xFF);
}
bool continuesWord(char32_t c) {
    return startsWord(c) || isApostrophe(c) || c == '-';
}

} // namespace

QString detectLanguage(const QString& text) {
    const QString sample = leftCodePoints(text, LANGUAGE_SAMPLE);
    if (sample.trimmed().isEmpty()) return Language::Unknown;

    int han = 0, tamil = 0, latin = 0;
    forEachCodePoint(sample, [&](char32_t c, qsizetype, qsizetype) {
        han += isHan(c);
        tamil += isTamil(c);
        latin += isAsciiLetter(c);
    });
    // Both limits must be passed: beside 200 Latin letters it takes 41 Tamil characters, since 0.2
    // × 200 = 40.
    if (tamil > 20 && tamil > 0.2 * latin) return Language::Tamil;
    // With 30 Han characters, 60 Latin letters still give Chinese and 61 give the bilingual
    // answer.
    if (han > 20) return latin > 2 * han ? Language::ChineseAndEnglish : Language::Chinese;
    if (latin < 40) return Language::Unknown;

    const QStringList words = lowerAsciiWords(sample.toLower(), 1);
    if (words.size() < 25) return Language::Unknown;
    int malay = 0, english = 0;
    for (const QString& w : words) {
        if (MALAY_MARKERS.contains(w))
            ++malay;
        else if (ENGLISH_MARKERS.contains(w))
            ++english;
    }
    if (malay + english < 5) return Language::Unknown;
    // One side must lead by more than half again: 7 Malay markers against 4 English win, but 6
    // against 4 only equal 1.5 × 4 and give Mixed.
    if (malay > 1.5 * english) return Language::BahasaMelayu;
    if (english > 1.5 * malay) return Language::English;
    return Language::Mixed;
}

int countWords(const QString& text) {
    int count = 0;
    bool inWord = false;
    // A Han character counts at once and also ends a running word, so "5中文" counts as 3.
    forEachCodePoint(text, [&](char32_t c, qsizetype, qsizetype) {
        if (isHan(c)) ++count;
        if (inWord) {
            inWord = continuesWord(c);
        } else if (startsWord(c)) {
            inWord = true;
            ++count;
        }
    });
    return count;
}

} // namespace wn
