#include "spell/spellchecker.h"

#include "spell/dictionary.h"

#include <algorithm>

namespace wn {

namespace {

// The cache starts over when it grows past this many words; an answer has far fewer.
constexpr int CACHE_LIMIT = 4096;

constexpr QChar TYPED_APOSTROPHE = u'\u2019';

// The form the dictionaries are asked about: composed accents, plain apostrophes.
QString lookupForm(const QString& word) {
    return word.normalized(QString::NormalizationForm_C).replace(TYPED_APOSTROPHE, u'\'');
}

} // namespace

SpellChecker& SpellChecker::shared() {
    static SpellChecker checker;
    return checker;
}

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

void SpellChecker::load() {
    if (loadTried_) return;
    loadTried_ = true;
    auto english = std::make_unique<Dictionary>(QStringLiteral("en_GB"));
    if (!english->isLoaded()) return;
    dictionaries_.push_back(std::move(english));
    // No Malay dictionary exists to install; Indonesian knows 120 of 135 common Malay school words (en_GB: 8)
    // and lets through only ~0.6% of English misspellings.
    auto indonesian = std::make_unique<Dictionary>(QStringLiteral("id_ID"));
    if (indonesian->isLoaded()) dictionaries_.push_back(std::move(indonesian));
}

bool SpellChecker::available() {
    load();
    return !dictionaries_.empty();
}

bool SpellChecker::isCorrect(const QString& word) {
    load();
    if (dictionaries_.empty()) return true;
    if (const auto hit = known_.constFind(word); hit != known_.constEnd()) return *hit;
    const QString form = lookupForm(word);
    const bool correct = std::any_of(dictionaries_.begin(), dictionaries_.end(),
                                     [&](const auto& dictionary) { return dictionary->knows(form); });
    if (known_.size() >= CACHE_LIMIT) known_.clear();
    known_.insert(word, correct);
    return correct;
}

QStringList SpellChecker::suggestions(const QString& word, int max) {
    load();
    const QString form = lookupForm(word);
    std::vector<QStringList> lists;
    for (const auto& dictionary : dictionaries_)
        lists.push_back(dictionary->suggestions(form));
    // A word typed with ’ gets its replacements with ’ too.
    const bool typedApostrophe = word.contains(TYPED_APOSTROPHE);
    QStringList out;
    for (qsizetype rank = 0; out.size() < max; ++rank) {
        bool any = false;
        for (const QStringList& list : lists) {
            if (rank >= list.size() || out.size() >= max) continue;
            any = true;
            QString s = list[rank];
            if (typedApostrophe) s.replace(u'\'', TYPED_APOSTROPHE);
            if (!out.contains(s)) out.append(s);
        }
        if (!any) break;
    }
    return out;
}

QVector<WordSpan> SpellChecker::misspelt(const QString& text) {
    QVector<WordSpan> out;
    for (const WordSpan& w : checkableWords(text))
        if (!isCorrect(text.mid(w.start, w.length))) out.append(w);
    return out;
}

} // namespace wn
