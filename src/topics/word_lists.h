#pragma once
// Words that say nothing about what a particular document is about.
#include <QSet>
#include <QString>

namespace wn {

inline constexpr int MIN_WORD_LEN = 4;      // shortest keyword
inline constexpr int MIN_KEYWORD_COUNT = 2; // one mention proves nothing about a whole document

// Common in any English writing.
extern const QSet<QString> COMMON_WORDS;
// Common only within worksheets.
extern const QSet<QString> WORKSHEET_WORDS;
// May join capitalised words inside a phrase ("Bank of England").
extern const QSet<QString> CONNECTORS;

} // namespace wn
