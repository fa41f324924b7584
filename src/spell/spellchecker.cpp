#include "spell/spellchecker.h"

#include "spell/dictionary.h"

#include <QtConcurrent/QtConcurrentRun>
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

SpellChecker::SpellChecker() {
    loader_.setMaxThreadCount(1);
    loader_.setThreadPriority(QThread::IdlePriority);
}

SpellChecker::~SpellChecker() {
    loading_.waitForFinished(); // the worker writes into the checker until it ends
}

void SpellChecker::preload() {
    QMutexLocker lock(&mutex_);
    if (started_) return;
    started_ = true;
    loading_ = QtConcurrent::run(&loader_, [this] { load(); });
}

// Reading the dictionaries is the slow part, done without the lock; it is taken only to hand them over.
void SpellChecker::load() {
    std::vector<std::unique_ptr<Dictionary>> found;
    auto english = std::make_unique<Dictionary>(QStringLiteral("en_GB"));
    if (english->isLoaded()) {
        found.push_back(std::move(english));
        // No Malay dictionary exists to install; Indonesian knows 120 of 135 common Malay school words
        // (en_GB: 8) and lets through only ~0.6% of English misspellings.
        auto indonesian = std::make_unique<Dictionary>(QStringLiteral("id_ID"));
        if (indonesian->isLoaded()) found.push_back(std::move(indonesian));
    }
    {
        QMutexLocker lock(&mutex_);
        dictionaries_ = std::move(found);
        loaded_ = true;
    }
    emit dictionariesLoaded();
}

void SpellChecker::waitForLoad() {
    preload();
    QFuture<void> loading;
    {
        QMutexLocker lock(&mutex_);
        loading = loading_;
    }
    loading.waitForFinished();
}

bool SpellChecker::available() {
    waitForLoad();
    QMutexLocker lock(&mutex_);
    return !dictionaries_.empty();
}

bool SpellChecker::knows(const QString& word) {
    if (const auto hit = known_.constFind(word); hit != known_.constEnd()) return *hit;
    const QString form = lookupForm(word);
    const bool correct = std::any_of(dictionaries_.begin(), dictionaries_.end(),
                                     [&](const auto& dictionary) { return dictionary->knows(form); });
    if (known_.size() >= CACHE_LIMIT) known_.clear();
    known_.insert(word, correct);
    return correct;
}

bool SpellChecker::isCorrect(const QString& word) {
    preload();
    QMutexLocker lock(&mutex_);
    return !loaded_ || dictionaries_.empty() || knows(word);
}

QStringList SpellChecker::suggestions(const QString& word, int max) {
    waitForLoad();
    const QString form = lookupForm(word);
    std::vector<QStringList> lists;
    {
        QMutexLocker lock(&mutex_);
        for (const auto& dictionary : dictionaries_)
            lists.push_back(dictionary->suggestions(form));
    }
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
    preload();
    const QVector<WordSpan> words = checkableWords(text);
    QVector<WordSpan> out;
    QMutexLocker lock(&mutex_);
    if (!loaded_ || dictionaries_.empty()) return out;
    for (const WordSpan& w : words)
        if (!knows(text.mid(w.start, w.length))) out.append(w);
    return out;
}

} // namespace wn
