#pragma once
// Guesses a worksheet's subject from its own words: learned words, file name, title line, then body.
#include <QMap>
#include <QString>
#include <QStringList>

namespace wn {

namespace Confidence {
inline const QString High = QStringLiteral("high"); // a clear winner on two or more words: file it
inline const QString Low = QStringLiteral("low");   // the best of weak options
inline const QString None = QStringLiteral("none"); // nothing matched
} // namespace Confidence

struct SubjectGuess {
    QString subject;    // a subject name, a learned category's name, or "Unsorted"
    QString confidence; // one of the Confidence values
};

// learned: category name → the tokens learned for it (the store's learnedMap). Every input may be empty.
SubjectGuess categorise(const QString& fileName, const QString& title, const QString& body,
                        const QMap<QString, QStringList>& learned);

} // namespace wn
