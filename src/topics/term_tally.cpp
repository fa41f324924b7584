/*
 * Keeps terms in order of arrival, with a hash from each key to its position in the list, so a
 * repeat only raises a count.
 */
#include "topics/term_tally.h"

#include <algorithm>

namespace wn {

void TermTally::add(const QString& key, const QString& display) {
    const auto it = index_.constFind(key);
    if (it != index_.constEnd()) {
        ++terms_[*it].count;
        return;
    }
    index_.insert(key, terms_.size());
    terms_.append({display, 1});
}

QVector<TermCount> TermTally::ranked(int minCount, int limit) const {
    QVector<TermCount> kept;
    std::copy_if(terms_.begin(), terms_.end(), std::back_inserter(kept),
                 [&](const TermCount& t) { return t.count >= minCount; });
    // Stability leaves full ties in order of arrival. With equal counts, a term of nine letters
    // goes before one of five.
    std::stable_sort(kept.begin(), kept.end(), [](const TermCount& a, const TermCount& b) {
        if (a.count != b.count) return a.count > b.count;
        return a.term.size() > b.term.size();
    });
    if (kept.size() > limit) kept.resize(limit);
    return kept;
}

} // namespace wn
