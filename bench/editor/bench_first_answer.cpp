// The first answer shown with spell-checking on, in a fresh process (the dictionaries load once a run): the
// interface thread's time to make the field and paint it, its longest single piece of work from then until
// the misspelt word is underlined, when that underline appears, and how long the dictionaries took to read.
//   bench_first_answer [PRELOAD_MS]    the dictionaries' load started PRELOAD_MS before the answer appears,
//                                      as when a document opens (default: not started beforehand)
#include "busy_time.h"
#include "editor/answer_faces.h"
#include "editor/answer_field.h"
#include "spell/spellchecker.h"

#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <cstdio>

using namespace wn;

namespace {

const QString ANSWER = QStringLiteral("Water evaporates from the sea, rises as vapour and recieves heat.");

// Notes the field's first paint that shows the misspelt word marked.
class MarkWatch : public QObject {
  public:
    const QElapsedTimer& clock;
    double markedAt = -1;
    explicit MarkWatch(const QElapsedTimer& c) : clock(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && markedAt < 0 && !SpellChecker::shared().misspelt(ANSWER).isEmpty())
            markedAt = clock.nsecsElapsed() / 1e6;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    TimedApplication app(argc, argv);
    const int preloadMs = argc > 1 ? QByteArray(argv[1]).toInt() : -1;
    QWidget window;
    window.resize(700, 200);
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    AnswerFaces faces;
    faces.face(QStringLiteral("sans"), false, false, ANSWER, 16); // the font files are read beforehand

    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> loadStart = -1, loadEnd = -1; // ns on `clock`
    QObject::connect(&SpellChecker::shared(), &SpellChecker::dictionariesLoaded,
                     [&] { loadEnd = clock.nsecsElapsed(); });
    if (preloadMs >= 0) {
        loadStart = clock.nsecsElapsed();
        SpellChecker::shared().preload();
        QEventLoop wait;
        QTimer::singleShot(preloadMs, &wait, &QEventLoop::quit);
        wait.exec();
    }

    MarkWatch watch(clock);
    const double answerAt = clock.nsecsElapsed() / 1e6;
    if (loadStart < 0) loadStart = clock.nsecsElapsed(); // the first paint starts the load
    auto* field = new AnswerField(faces, &window);
    field->installEventFilter(&watch);
    field->setStyle(AnswerStyle{}, 1.5);
    field->setText(ANSWER);
    field->move(10, 10);
    field->show();
    field->repaint();
    const double firstAnswer = clock.nsecsElapsed() / 1e6 - answerAt;

    app.counting = true;
    QTimer poll;
    poll.start(1);
    while (watch.markedAt < 0 && clock.elapsed() < answerAt + 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    app.counting = false;
    if (watch.markedAt < 0) {
        std::fprintf(stderr, "the misspelt word was never marked (are the dictionaries installed?)\n");
        return 1;
    }

    std::printf(
        "first answer, spell-checked%s:\n"
        "  interface thread, making and painting it: %.1f ms\n"
        "  then, until the misspelt word is marked: longest interface-thread work %.1f ms\n"
        "  misspelt word marked %.0f ms after the answer appeared; the dictionaries' load took %.0f ms\n",
        preloadMs >= 0 ? qPrintable(QStringLiteral(", dictionaries preloaded %1 ms before").arg(preloadMs))
                       : "",
        firstAnswer, app.longest, watch.markedAt - answerAt, (loadEnd - loadStart) / 1e6);
    return 0;
}
