#pragma once
// Spell-checking of the answers students type, in British English and Malay. The dictionaries are read on a
// worker thread of their own at idle priority, once, so no window waits for them and a page being opened is
// not slowed; the checker may be asked from any thread.
#include "spell/words.h"

#include <QFuture>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <vector>

namespace wn {

class Dictionary;

class SpellChecker : public QObject {
    Q_OBJECT
  public:
    // The one checker of the process.
    static SpellChecker& shared();

    // Starts reading the dictionaries on a worker thread unless that has started already (every method below
    // starts it too). A failed load is remembered and the checker then accepts every word.
    void preload();

    // Whether the British English dictionary loaded (the Indonesian one only widens what is accepted). Waits
    // for the load to end.
    bool available();
    // Whether some dictionary knows `word` (one word, as checkableWords() cuts them). Never waits: true while
    // the dictionaries are being read, and when they did not load.
    bool isCorrect(const QString& word);
    // Up to `max` replacements for `word`, the dictionaries' best guesses taken in turn. Waits for the load
    // to end.
    QStringList suggestions(const QString& word, int max = 6);
    // The misspelt words of `text`, among the words checkableWords() picks out. Never waits: none while the
    // dictionaries are being read.
    QVector<WordSpan> misspelt(const QString& text);

  signals:
    // The load has ended, once: what was checked while it ran is worth checking again. Sent from the worker
    // thread.
    void dictionariesLoaded();

  private:
    SpellChecker();
    ~SpellChecker() override;
    // The worker's part: reads the dictionaries, then hands them over.
    void load();
    void waitForLoad();
    // Whether a dictionary knows `word`; with mutex_ held and the dictionaries in.
    bool knows(const QString& word);

    QMutex mutex_; // guards everything below; a dictionary is never used by two threads at once
    bool started_ = false;
    bool loaded_ = false;
    QFuture<void> loading_;
    QThreadPool loader_; // its own thread, run only when nothing else wants the processor
    std::vector<std::unique_ptr<Dictionary>> dictionaries_; // empty when the load failed
    QHash<QString, bool> known_;                            // word → correct, for recent words
};

} // namespace wn
