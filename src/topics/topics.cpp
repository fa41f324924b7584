/*
 * Runs both extractors over the same text and keeps their terms in ranked order, so the most
 * frequent stay first.
 */
#include "topics/topics.h"

namespace wn {

namespace {

QStringList termsOf(const QVector<TermCount>& counted) {
    QStringList terms;
    for (const TermCount& t : counted)
        terms.append(t.term);
    return terms;
}

} // namespace

Topics analyseTopics(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    return {termsOf(extractKeywords(text)), termsOf(extractTopicPhrases(text))};
}

} // namespace wn
