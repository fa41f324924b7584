// A teacher's library of 10,000 documents with previews, measured in a process of its own per library: the
// start-up (store opened, library mounted, read and painted), the refresh, each keystroke of a search, a
// change of sort and of view (the time from the change to the grid painted on screen), scrolling, and the
// peak memory. Times are set against SQLite's own C interface reading the same rows' columns in the same
// run. It runs twice, on documents of 200 answers and of 2, to show that the library's cost and memory do
// not grow with what is written on the documents. Run it with QT_QPA_PLATFORM=offscreen.
//   bench_library --seed DIR   writes the 10,000-document library (200 answers each) into DIR to look at:
//                              wispel-notes --data-dir DIR
#include "corpus.h"
#include "library/card_grid.h"
#include "library/library.h"
#include "library/thumb_cache.h"
#include "timing.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>

using namespace wn;

static constexpr int COUNT = 10000;

// The change applied, the library repainted, and the grid's screenful painted, in milliseconds.
template <typename F> static double timed(CardGrid* grid, F change) {
    QElapsedTimer t;
    t.start();
    change();
    grid->viewport()->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    return ms;
}

static void waitForPreviews(CardGrid* grid) {
    // Every card on screen has its preview once a repaint starts no more reads.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        grid->viewport()->repaint();
        bool pending = false;
        for (int i = 0; i < grid->count(); ++i) {
            const QRect r = grid->cardRect(i);
            if (r.bottom() < 0 || r.top() > grid->viewport()->height()) continue;
            QImage image;
            const QSize box = cardGeometry(r, false).thumb.size() * grid->devicePixelRatioF();
            if (grid->thumbs()->image(grid->ids()[i], grid->card(i).thumbAt, box, 9, &image) == ThumbCache::Pending)
                pending = true;
        }
        if (!pending) return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

static void waitForRefresh(Library* library) {
    QEventLoop loop;
    QObject::connect(library, &Library::refreshed, &loop, &QEventLoop::quit);
    library->refreshLibrary();
    loop.exec();
}

// Everything measured on one library, in this process.
static int measure(const QString& dir) {
    const QString file = QDir(dir).filePath("wispel-notes.sqlite");
    QWidget window;
    window.resize(1400, 900);
    auto* col = new QVBoxLayout(&window);
    auto* search = new QLineEdit(&window);
    auto* sort = new QComboBox(&window);
    auto* grid = new QWidget(&window);
    col->addWidget(search);
    col->addWidget(sort);
    col->addWidget(grid, 1);
    LibraryControls controls;
    controls.search = search;
    controls.sortBy = sort;
    controls.grid = grid;
    window.show();
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    DocumentStore store(dir);
    Library* library = mountLibrary(store, controls, {});
    waitForRefresh(library);
    CardGrid* cards = library->cards();
    cards->viewport()->repaint();
    const double startUp = t.nsecsElapsed() / 1e6;
    const double startFloor = bestOf(1, [&] {
        corpus::RawDb raw(file);
        raw.readAll(store::SUMMARY_SELECT);
    });
    std::printf("  start-up to the library shown: %.1f ms; raw SQLite open and read %.1f ms\n", startUp,
                startFloor);

    corpus::RawDb raw(file);
    // The first few refreshes after start-up also grow the memory allocator's pools; a library refreshes after
    // every save, so the steady state is what is measured, after three.
    for (int i = 0; i < 3; ++i)
        waitForRefresh(library);
    QVector<double> loads, painted, floors;
    for (int i = 0; i < 11; ++i) {
        loads.append(bestOf(1, [&] { waitForRefresh(library); }));
        painted.append(bestOf(1, [&] { cards->viewport()->repaint(); }));
        floors.append(bestOf(1, [&] { raw.readAll(store::SUMMARY_SELECT); }));
    }
    std::printf("  refresh (%lld documents read, sorted and applied): median %.1f ms; raw SQLite read median %.1f ms "
                "(%.2fx); then painted in %.1f ms\n",
                (long long)library->documents().size(), median(loads), median(floors),
                median(loads) / median(floors), median(painted));

    t.restart();
    waitForPreviews(cards);
    std::printf("  first screenful of previews read and decoded: %.0f ms\n", t.nsecsElapsed() / 1e6);

    QVector<double> keys;
    for (int round = 0; round < 5; ++round)
        for (const char* text : {"w", "wo", "wor", "work", "works", "worksh", "workshe", "workshee", "worksheet",
                                 "worksheet 1", "worksheet 12", "worksheet 1", "worksheet", ""})
            keys.append(timed(cards, [&] { search->setText(QString::fromLatin1(text)); }));
    std::printf("  search keystroke to painted: median %.2f ms, worst %.2f ms (%lld keystrokes)\n", median(keys),
                worst(keys), (long long)keys.size());

    QVector<double> firstSorts, sorts;
    waitForRefresh(library); // every order but the shown one worked out afresh
    for (int i : {1, 2, 3, 0})
        firstSorts.append(timed(cards, [&] { sort->setCurrentIndex(i); }));
    for (int round = 0; round < 5; ++round)
        for (int i : {1, 2, 3, 0})
            sorts.append(timed(cards, [&] { sort->setCurrentIndex(i); }));
    std::printf("  sort change to painted: first time worst %.2f ms (due %.2f, name %.2f, subject %.2f); "
                "after that median %.2f ms, worst %.2f ms\n",
                worst(firstSorts), firstSorts[0], firstSorts[1], firstSorts[2], median(sorts), worst(sorts));

    QVector<double> views;
    for (int round = 0; round < 5; ++round)
        for (const QString& v : {LibraryViewId::Favourites, LibraryViewId::Wrong, LibraryViewId::Recent,
                                 LibraryViewId::Category, LibraryViewId::All})
            views.append(timed(cards, [&] { library->setView(v, corpus::SUBJECTS[round]); }));
    std::printf("  view change to painted: median %.2f ms, worst %.2f ms\n", median(views), worst(views));

    waitForPreviews(cards);
    QVector<double> scrolls;
    QScrollBar* bar = cards->verticalScrollBar();
    for (int step = 0; step < 40; ++step) {
        scrolls.append(timed(cards, [&] { bar->setValue(bar->value() + 120); }));
        if (step % 8 == 7) waitForPreviews(cards);
    }
    std::printf("  scroll step (120 px) to painted: median %.2f ms, worst %.2f ms\n", median(scrolls),
                worst(scrolls));
    std::printf("  peak memory: %.1f MB\n", corpus::peakMemoryMb());
    return 0;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArrayLiteral("--measure") == argv[1]) return measure(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArrayLiteral("--seed") == argv[1]) {
        DocumentStore store(QString::fromLocal8Bit(argv[2]));
        corpus::seed(store, COUNT, 200);
        return 0;
    }

    QVector<double> peaks;
    for (int objects : {200, 2}) {
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        {
            DocumentStore store(dir.path());
            corpus::seed(store, COUNT, objects);
        }
        std::printf("%d documents of %d answers, with previews (seeded in %.1f s):\n", COUNT, objects,
                    t.nsecsElapsed() / 1e9);
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), dir.path()});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "the measuring process failed\n");
            return 1;
        }
        const QByteArray out = child.readAllStandardOutput();
        std::fputs(out.constData(), stdout);
        const QRegularExpressionMatch peak = QRegularExpression("peak memory: ([0-9.]+)").match(QString::fromUtf8(out));
        peaks.append(peak.captured(1).toDouble());
    }
    std::printf("peak memory, 200 answers against 2 per document: %.1f MB / %.1f MB (%.2fx)\n", peaks[0], peaks[1],
                peaks[0] / peaks[1]);
    return 0;
}
