#pragma once
// The phrases of the comment bank as the user typed them: one per line, trimmed, empty lines dropped, at most
// 30 kept.
#include <QStringList>

namespace wn {

inline constexpr int MAX_COMMENT_PHRASES = 30;

QStringList phrasesFromText(const QString& text);

} // namespace wn
