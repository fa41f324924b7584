/*
 * Keeps the library's state and paints it onto the shell's controls. refreshLibrary() starts a
 * read on a worker thread, applyLoad() takes the result back on the library's own thread, and
 * repaint() derives the visible positions, navigation, heading, count and cards from it. View,
 * search and sort changes go straight to repaint() and reuse the shelf already read. The search
 * results and the navigation items are cached, so code that changes the shelf must also reset what
 * marks them as current.
 */
#include "library/library.h"

#include "library/library_states.h"
#include "library/nav_list.h"
#include "library/thumb_cache.h"
#include "store/document_store.h"
#include "ui/appearance.h"

#include <QComboBox>
#include <QEvent>
#include <QFutureWatcher>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

// What the worker hands back. When the read threw, error is set and data stays empty.
struct Library::Load {
    LibraryData data;
    std::optional<QString> error;
};

Library::Library(DocumentStore& store, const LibraryControls& controls, LibraryHooks hooks, QObject* parent)
    : QObject(parent), store_(store), controls_(controls), hooks_(std::move(hooks)) {
    QWidget* grid = controls_.grid;
    auto* layout = new QVBoxLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(grid);
    layout->addWidget(stack_);
    cards_ = new CardGrid(stack_);
    empty_ = new EmptyLibrary(stack_);
    nothing_ = makeNothingHere(stack_);
    failure_ = new LoadFailure(stack_);
    for (QWidget* page : {static_cast<QWidget*>(cards_), static_cast<QWidget*>(empty_), nothing_,
                          static_cast<QWidget*>(failure_)})
        stack_->addWidget(page);

    connect(cards_, &CardGrid::activated, this, &Library::activate);
    connect(empty_, &EmptyLibrary::startRequested, this, [this](const QString& action) {
        if (hooks_.onStart) hooks_.onStart(action);
    });
    connect(failure_, &LoadFailure::retryRequested, this, &Library::refreshLibrary);
    // Subject colours are chosen per theme: a new theme (or the desktop's light or dark switch) repaints.
    grid->installEventFilter(this);
    // Wired last, because the handlers call repaint(), which needs the pages created above.
    wireControls();
}

// A load still running reads the store, which its owner may destroy right after the library.
Library::~Library() {
    pendingLoad_.waitForFinished();
}

Library* mountLibrary(DocumentStore& store, const LibraryControls& controls, LibraryHooks hooks,
                      QObject* parent) {
    return new Library(store, controls, std::move(hooks), parent ? parent : controls.grid);
}

QString Library::effectiveTheme() const {
    // The qualifier matters: without it the name would find this member and the call would recurse
    // for ever.
    return wn::effectiveTheme();
}

void Library::refreshLibrary() {
    if (loading_) {
        reloadQueued_ = true; // the running load may predate the change; read again once it ends
        return;
    }
    startLoad();
}

void Library::startLoad() {
    loading_ = true;
    reloadQueued_ = false;
    auto* watcher = new QFutureWatcher<Load>(this);
    // Connected before setFuture() below, so that a load which ends at once is still reported.
    connect(watcher, &QFutureWatcher<Load>::finished, this, [this, watcher] {
        watcher->deleteLater();
        loading_ = false;
        // A refresh was asked for while this load ran, so its result may be stale. It is dropped
        // unread and a new load starts; however many requests came in, they cost one further load.
        if (reloadQueued_) {
            startLoad();
            return;
        }
        applyLoad(watcher->result());
    });
    // The Recent view has its own order, whatever the sort box says. The worker gets a copy of the
    // choice, as query_ may change while it runs.
    const QString sort = query_.view == LibraryViewId::Recent ? LibrarySortId::Recent : query_.sort;
    const QFuture<Load> load = QtConcurrent::run([store = &store_, sort] {
        Load load;
        try {
            load.data = loadLibraryData(*store, sort);
        } catch (const std::exception& e) {
            load.error = QString::fromUtf8(e.what());
        }
        return load;
    });
    pendingLoad_ = QFuture<void>(load);
    watcher->setFuture(load);
}

void Library::applyLoad(const Load& load) {
    loaded_ = true;
    loadError_ = load.error;
    // Both caches were worked out from the previous shelf. Clearing their keys makes the repaint()
    // below search again and rebuild the navigation.
    foundFor_.reset();
    navTheme_.clear();
    if (load.error) {
        qWarning("[Wispel Notes] the library could not be read: %s", qPrintable(*load.error));
        shelf_ = Shelf();
        cats_.clear();
        cards_->thumbs()->setReader({});
    } else {
        shelf_ = load.data.shelf;
        cats_ = load.data.cats;
        cards_->thumbs()->setReader([store = &store_](const QString& id) { return readThumbImage(*store, id); });
    }
    repaint();
    emit refreshed();
}

void Library::paintFailure() {
    if (controls_.nav) controls_.nav->clear();
    if (controls_.heading) controls_.heading->setText(QStringLiteral("Could not load your documents"));
    if (controls_.count) controls_.count->clear();
    failure_->setReason(loadError_.value_or(QString()));
    stack_->setCurrentWidget(failure_);
}

const QVector<NavItem>& Library::nav(const QString& theme) {
    // The theme name doubles as the valid mark: code that changes shelf_ or cats_ clears
    // navTheme_, and the next call then rebuilds the items.
    if (navTheme_ != theme) {
        nav_ = navItems(shelf_.docs(), cats_, theme);
        navTheme_ = theme;
    }
    return nav_;
}

// Each card's texts are made when the grid first needs them, from the summary at its position. The feed
// keeps its own (shared, so cheap) copies of what it reads: it stays right whatever the library does next.
CardFeed Library::cardFeed(const QString& theme) const {
    CardFeed feed;
    feed.ids.reserve(visible_.size());
    for (int p : visible_)
        feed.ids.append(shelf_.at(p).id);
    // The index goes through two steps: with shown = {4, 0}, card 1 is docs[0]. The time is taken
    // once per feed, so its cards measure their ages from the same moment.
    feed.make = [docs = shelf_.docs(), shown = visible_, cats = cats_, theme,
                 now = QDateTime::currentDateTime()](int index) {
        const DocSummary& d = docs[shown[index]];
        CardData c = makeCardData(d, now);
        c.colour = categoryColour(d.category, cats, theme);
        return c;
    };
    return feed;
}

void Library::repaint() {
    // Cancels a repaint still waiting from eventFilter(), since this one already covers it.
    repaintQueued_ = false;
    // The store is asked only when the search text differs from the one found_ belongs to, so a
    // repaint for a view or selection change costs no query.
    if (!loadError_ && !query_.search.isEmpty() && foundFor_ != query_.search) {
        try {
            found_ = store_.searchDocs(query_.search);
        } catch (const std::exception& e) {
            // Nothing is shown as found; the next keystroke, or the same search after a refresh, asks again.
            found_.clear();
            toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
        }
        // Set after a failed search too; otherwise each repaint would ask again and show the same
        // toast.
        foundFor_ = query_.search;
    }
    if (loadError_) {
        visible_.clear();
        selected_.clear();
        cards_->setCards({});
        selectionChanged();
        paintFailure();
        return;
    }
    visible_ = shelf_.visible(query_, found_);

    // The selection never holds a document that cannot be seen.
    if (!selected_.isEmpty()) {
        // The kept ids are a subset of the selection, so comparing sizes is enough to spot a loss.
        // With A and B selected and only A and C visible, shown holds A, and 1 against 2 triggers
        // the update.
        QSet<QString> shown;
        for (int p : visible_)
            if (selected_.contains(shelf_.at(p).id)) shown.insert(shelf_.at(p).id);
        if (shown.size() != selected_.size()) {
            selected_ = shown;
            selectionChanged();
        }
    }

    const QString theme = effectiveTheme();
    if (controls_.nav) fillNav(controls_.nav, nav(theme), query_);
    if (controls_.heading) controls_.heading->setText(headingFor(query_));
    if (controls_.count) controls_.count->setText(documentCount(visible_.size()));

    cards_->setCards(cardFeed(theme));
    cards_->setSelection(selectMode_, selected_);
    // Before the first load ends, an empty shelf says nothing about the store, so the grid stays
    // up rather than the page for a library without documents.
    if (!loaded_)
        stack_->setCurrentWidget(cards_);
    else if (shelf_.size() == 0)
        stack_->setCurrentWidget(empty_);
    else if (visible_.isEmpty())
        stack_->setCurrentWidget(nothing_);
    else
        stack_->setCurrentWidget(cards_);
}

void Library::setView(const QString& view, const QString& category) {
    query_.view = view;
    // A category left over from an earlier view is dropped, so it is kept only where the view uses
    // it.
    query_.category = view == LibraryViewId::Category ? category : QString();
    repaint();
}

bool Library::eventFilter(QObject* watched, QEvent* event) {
    const bool paletteChanged =
        event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange;
    // One theme switch can send several palette events. The flag folds them into a single repaint
    // once control returns to the event loop, and a repaint() made in the meantime clears it,
    // which turns the timer into a no-op.
    if (watched == controls_.grid && paletteChanged && !repaintQueued_) {
        repaintQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            if (repaintQueued_) repaint();
        });
    }
    // The event is only observed, so the grid still handles it itself.
    return false;
}

} // namespace wn
