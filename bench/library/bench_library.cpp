// A library of 1,000 documents with previews: the load (records, categories and every preview, off the UI
// thread), then the repaint of the grid for each keystroke of a search, a change of sort and of view — the
// time from the change to the grid painted on screen — and scrolling a screenful once previews are decoded.
// Run it with QT_QPA_PLATFORM=offscreen (no display needed).
#include "library/card_grid.h"
#include "library/library.h"
#include "library/thumb_cache.h"
#include "model/catalogues.h"
#include "model/page_object.h"
#include "store/document_store.h"
#include "thumbs/thumbnail.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

using namespace wn;

static const QStringList SUBJECTS = {"Mathematics", "Biology", "Chemistry", "Physics", "English", "History"};
static const QStringList WORDS = {"Algebra", "Cells",   "Forces",   "Poetry",  "Rivers", "Fractions",
                                  "Acids",   "Empires", "Circuits", "Grammar", "Graphs", "Plants",
                                  "Motion",  "Essays",  "Maps",     "Loops"};

// A worksheet-like preview of page 1, 320 pixels wide.
static QString preview(int i) {
    QImage image(320, 453, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 320, 50, QColor::fromHsv(i * 37 % 360, 160, 170));
    for (int y = 80; y < 440; y += 24)
        p.fillRect(24, y, 120 + (i * 13 + y) % 160, 5, QColor(150, 150, 150));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 72);
    return thumbnailDataUrl(bytes);
}

static void seed(DocumentStore& store, int count) {
    QStringList previews;
    for (int i = 0; i < 24; ++i)
        previews.append(preview(i));
    for (int i = 0; i < count; ++i) {
        QVector<Page> pages;
        for (int n = 1; n <= 1 + i % 4; ++n)
            pages.append(makeTemplatePage(n, A4_WIDTH, A4_HEIGHT));
        for (int k = 0; k < i % 12; ++k) {
            PageObject o = makeTextObject(50, 700 - 20 * k, 200);
            o.text = QStringLiteral("answer");
            if (k < i % 3) o.verdict = QStringLiteral("wrong");
            pages[0].objects.append(o);
        }
        const QString title = QStringLiteral("%1 worksheet %2").arg(WORDS[i % WORDS.size()]).arg(i);
        Document d = makeDocument({QStringLiteral("doc%1").arg(i, 5, 10, QLatin1Char('0')),
                                   title + ".pdf",
                                   title,
                                   1000,
                                   {},
                                   {},
                                   pages});
        d.category = SUBJECTS[i % SUBJECTS.size()];
        d.favourite = i % 9 == 0;
        if (i % 5 == 0) d.dueOn = QStringLiteral("2026-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        store.putDoc(d);
        store.putThumb(d.id, previews[i % previews.size()]);
    }
}

static double median(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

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
    // Every card on screen has its preview once a repaint starts no more decodes.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        grid->viewport()->repaint();
        bool pending = false;
        for (int i = 0; i < grid->cards().size(); ++i) {
            const QRect r = grid->cardRect(i);
            if (r.bottom() < 0 || r.top() > grid->viewport()->height()) continue;
            QImage image;
            const QSize box = cardGeometry(r).thumb.size() * grid->devicePixelRatioF();
            if (grid->thumbs()->image(grid->cards()[i].id, box, 9, &image) == ThumbCache::Pending)
                pending = true;
        }
        if (!pending) return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = 1000;
    QTemporaryDir dir;
    DocumentStore store(dir.path());
    QElapsedTimer t;
    t.start();
    seed(store, count);
    std::printf("seeded %d documents with previews in %.0f ms\n", count, t.nsecsElapsed() / 1e6);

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
    Library* library = mountLibrary(store, controls, {});
    window.show();

    QVector<double> loads;
    for (int i = 0; i < 5; ++i) {
        QEventLoop loop;
        QObject::connect(library, &Library::refreshed, &loop, &QEventLoop::quit);
        t.restart();
        library->refreshLibrary();
        loop.exec();
        loads.append(t.nsecsElapsed() / 1e6);
    }
    CardGrid* cards = library->cards();
    std::printf("refreshLibrary (1,000 records, categories, 1,000 previews): median %.1f ms\n",
                median(loads));

    t.restart();
    waitForPreviews(cards);
    std::printf("first screenful of previews decoded: %.0f ms (%d cards in view)\n", t.nsecsElapsed() / 1e6,
                cards->grid().columns * (cards->viewport()->height() / cards->grid().cardHeight + 1));

    QVector<double> keys;
    for (int round = 0; round < 5; ++round) {
        for (const char* text : {"w", "wo", "wor", "work", "works", "worksh", "workshe", "workshee",
                                 "worksheet", "worksheet 1", "worksheet 12", "worksheet 1", "worksheet", ""})
            keys.append(timed(cards, [&] { search->setText(QString::fromLatin1(text)); }));
    }
    std::printf("search keystroke to painted: median %.2f ms, worst %.2f ms (%lld keystrokes)\n",
                median(keys), *std::max_element(keys.begin(), keys.end()), (long long)keys.size());

    QVector<double> sorts;
    for (int round = 0; round < 5; ++round)
        for (int i : {1, 2, 3, 0})
            sorts.append(timed(cards, [&] { sort->setCurrentIndex(i); }));
    std::printf("sort change to painted: median %.2f ms, worst %.2f ms\n", median(sorts),
                *std::max_element(sorts.begin(), sorts.end()));

    QVector<double> views;
    for (int round = 0; round < 5; ++round)
        for (const QString& v : {LibraryViewId::Favourites, LibraryViewId::Wrong, LibraryViewId::Recent,
                                 LibraryViewId::Category, LibraryViewId::All})
            views.append(timed(cards, [&] { library->setView(v, SUBJECTS[round]); }));
    std::printf("view change to painted: median %.2f ms, worst %.2f ms\n", median(views),
                *std::max_element(views.begin(), views.end()));

    waitForPreviews(cards);
    QVector<double> scrolls;
    QScrollBar* bar = cards->verticalScrollBar();
    for (int step = 0; step < 40; ++step) {
        scrolls.append(timed(cards, [&] { bar->setValue(bar->value() + 120); }));
        if (step % 8 == 7) waitForPreviews(cards);
    }
    std::printf("scroll step (120 px) to painted: median %.2f ms, worst %.2f ms\n", median(scrolls),
                *std::max_element(scrolls.begin(), scrolls.end()));
    return 0;
}
