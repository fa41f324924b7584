/*
 * Picks a sentence shape by hashing the words that will fill it, so equal topics get equal wording
 * and nothing has to be stored. Phrases lead when there are any, followed by keywords they do not
 * already contain; without phrases, the keywords alone fill the sentence.
 */
#include "topics/describe.h"

#include <algorithm>

namespace wn {

const QStringList PHRASE_OPENERS = {
    QStringLiteral("This looks like it's about {topic}"),
    QStringLiteral("The main subject here appears to be {topic}"),
    QStringLiteral("This document centres on {topic}"),
};

const QStringList KEYWORD_ONLY_OPENERS = {
    QStringLiteral("This document touches on {list}"),
    QStringLiteral("The recurring subject matter here includes {list}"),
    QStringLiteral("Frequently mentioned in this document: {list}"),
};

namespace {

constexpr int PHRASES_IN_TOPIC = 2;
constexpr int LEFTOVER_KEYWORDS = 4;
constexpr int LISTED_KEYWORDS = 5;

// "a", "a and b", "a, b and c".
QString joinNaturally(const QStringList& items) {
    // value(0) gives an empty string for an empty list, where at(0) would not be allowed.
    if (items.size() <= 1) return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

// A stable hash of the seed, so the same document always reads the same way.
QString pickShape(const QStringList& shapes, const QString& seed) {
    // Unsigned arithmetic wraps on long seeds, which keeps the remainder in range. For "ab" the
    // hash is 97 * 31 + 98 = 3105, and 3105 % 3 = 0 picks the first of three shapes.
    quint32 h = 0;
    for (QChar c : seed)
        h = h * 31 + c.unicode();
    return shapes.at(int(h % quint32(shapes.size())));
}

// Keywords the phrases do not already say.
QStringList leftoverKeywords(const Topics& topics) {
    // Only the phrases are lowered, as extractKeywords already gives lower-case words. The test is
    // for a substring: "revolution" is left out beside "French Revolution".
    QStringList lowered;
    for (const QString& p : topics.phrases)
        lowered.append(p.toLower());
    QStringList left;
    for (const QString& k : topics.keywords)
        if (std::none_of(lowered.begin(), lowered.end(), [&](const QString& p) { return p.contains(k); }))
            left.append(k);
    return left;
}

} // namespace

QString describeDocument(const Topics& topics) {
    if (!topics.phrases.isEmpty()) {
        const QString topic = joinNaturally(topics.phrases.mid(0, PHRASES_IN_TOPIC));
        const QString shape = pickShape(PHRASE_OPENERS, topic).replace(QStringLiteral("{topic}"), topic);
        const QStringList left = leftoverKeywords(topics);
        if (left.isEmpty()) return shape + QLatin1Char('.');
        return shape + QStringLiteral(", also touching on ") + joinNaturally(left.mid(0, LEFTOVER_KEYWORDS)) +
               QLatin1Char('.');
    }
    if (topics.keywords.isEmpty()) return {};
    const QString list = joinNaturally(topics.keywords.mid(0, LISTED_KEYWORDS));
    return pickShape(KEYWORD_ONLY_OPENERS, list).replace(QStringLiteral("{list}"), list) + QLatin1Char('.');
}

} // namespace wn
