// The dictionaries are read on a worker thread, once, however many threads ask for them: a check made while
// they are being read waits for nothing and marks nothing, and the same check is right once they are in.
#include "spell/spellchecker.h"

#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <QtTest>
#include <memory>
#include <vector>

using namespace wn;

class TestSpellPreload : public QObject {
    Q_OBJECT
  private slots:
    void loadsOnceOffTheAskingThreads() {
        SpellChecker& spell = SpellChecker::shared();
        QSignalSpy loaded(&spell, &SpellChecker::dictionariesLoaded);
        spell.preload();
        spell.preload();
        // Asked before the dictionaries are in, the checker answers at once: it accepts the word rather than
        // wait for them (waiting would have found it misspelt).
        QVERIFY(spell.isCorrect("recieve"));
        QVERIFY(spell.misspelt("I recieve it").isEmpty());

        // Threads start the load again and check words while it runs, then wait for it and check again.
        const QVector<QPair<QString, bool>> words{{"colour", true},  {"recieve", false}, {"sekolah", true},
                                                  {"knwon", false},  {"organise", true}, {"wrogn", false},
                                                  {"they'll", true}, {"could’nt", false}};
        const QVector<QPair<QString, QString>> guesses{
            {"recieve", "receive"}, {"seperate", "separate"}, {"sekolha", "sekolah"}};
        QAtomicInt wrong;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back(QThread::create([&] {
                SpellChecker& s = SpellChecker::shared();
                s.preload();
                // While loading a misspelt word may still pass, a correct one is never marked.
                for (const auto& [word, correct] : words)
                    if (correct && !s.isCorrect(word)) wrong.ref();
                if (!s.available()) wrong.ref();
                for (int round = 0; round < 50; ++round)
                    for (const auto& [word, correct] : words)
                        if (s.isCorrect(word) != correct) wrong.ref();
                for (const auto& [word, meant] : guesses)
                    if (!s.suggestions(word).contains(meant)) wrong.ref();
                if (s.misspelt("I recieve the colour").size() != 1) wrong.ref();
            }));
            threads.back()->start();
        }
        for (auto& thread : threads)
            QVERIFY(thread->wait(30000));
        QThreadPool::globalInstance()->waitForDone(); // any second load would have ended too
        QCOMPARE(wrong.loadRelaxed(), 0);
        QCOMPARE(loaded.count(), 1);

        // The check made before the load is right now: it was not remembered as correct.
        QVERIFY(!spell.isCorrect("recieve"));
        QCOMPARE(spell.misspelt("I recieve it").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSpellPreload)
#include "tst_preload.moc"
