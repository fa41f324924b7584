#pragma once
// The words a hand-filed document teaches its category.
#include <QString>
#include <QStringList>

namespace wn {

inline constexpr int MAX_LEARNABLE_TOKENS = 8;

// Up to 8 new words from the file name (without extension) and the title, lower case, in order of
// appearance: no worksheet furniture, no file-format words and nothing the built-in vocabularies know.
QStringList learnableTokens(const QString& fileName, const QString& title);

} // namespace wn
