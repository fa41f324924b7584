#pragma once
// Spell-checking of the answers students type, in British English and Malay.
// For the interface thread only: the checker holds no lock, and its cache and dictionaries are shared by
// every caller.
#include "spell/words.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

namespace wn {

class Dictionary;

class SpellChecker {
  public:
    // The one checker of the process. The dictionaries are loaded on first need (the first call of any method
    // below), once; a failed load is remembered and the checker then accepts every word.
    static SpellChecker& shared();

    // Whether the British English dictionary loaded (the Indonesian one only widens what is accepted).
    bool available();
    // Whether some dictionary knows `word` (one word, as checkableWords() cuts them); always true when the
    // dictionaries did not load.
    bool isCorrect(const QString& word);
    // Up to `max` replacements for `word`, the dictionaries' best guesses taken in turn.
    QStringList suggestions(const QString& word, int max = 6);
    // The misspelt words of `text`, among the words checkableWords() picks out.
    QVector<WordSpan> misspelt(const QString& text);

  private:
    SpellChecker();
    ~SpellChecker();
    void load();

    bool loadTried_ = false;
    std::vector<std::unique_ptr<Dictionary>> dictionaries_; // empty when the load failed
    QHash<QString, bool> known_;                            // word → correct, for recent words
};

} // namespace wn
