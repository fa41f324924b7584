#pragma once
// Which of a document's own words and phrases are distinctive, by counting alone.
#include "model/document.h"
#include "topics/term_tally.h"

namespace wn {

inline constexpr int MAX_KEYWORDS = 8;
inline constexpr int MAX_PHRASES = 4;

// Up to 8 lower-case words of at least four letters, counted at least twice, that are not filler.
QVector<TermCount> extractKeywords(const QString& text);
// Up to 4 capitalised runs of 2 to 5 words (mostly names) that repeat, as first written.
QVector<TermCount> extractTopicPhrases(const QString& text);

// The keywords and phrases without their counts; blank text gives two empty lists.
Topics analyseTopics(const QString& text);

} // namespace wn
