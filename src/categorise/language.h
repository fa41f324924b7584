#pragma once
// What language a worksheet is written in, and how many words it holds.
#include <QString>

namespace wn {

namespace Language {
inline const QString English = QStringLiteral("English");
inline const QString BahasaMelayu = QStringLiteral("Bahasa Melayu");
inline const QString Mixed = QStringLiteral("Mixed");
inline const QString Chinese = QStringLiteral("Chinese");
inline const QString ChineseAndEnglish = QStringLiteral("Chinese and English");
inline const QString Tamil = QStringLiteral("Tamil");
inline const QString Unknown = QStringLiteral("Unknown");
} // namespace Language

// One of the Language names, judged on the first 8,000 characters: scripts first, then marker words.
QString detectLanguage(const QString& text);

// Runs of letters (A–Z, a–z, U+00C0–U+00FF) and digits, which may continue with apostrophes and hyphens,
// plus every Han character as a word of its own.
int countWords(const QString& text);

} // namespace wn
