/*
 * Cuts text into trimmed phrases, in the order typed.
 */
#include "settings/comment_bank.h"

namespace wn {

QStringList phrasesFromText(const QString& text) {
    QStringList phrases;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString phrase = line.trimmed();
        if (!phrase.isEmpty()) phrases.append(phrase);
        // Stops as soon as the list is full, ignoring later lines.
        if (phrases.size() == MAX_COMMENT_PHRASES) break;
    }
    return phrases;
}

} // namespace wn
