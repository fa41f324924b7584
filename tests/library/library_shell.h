/*
 * Mounts a wn::Library on a window of plain Qt widgets and lets a test drive it as a user would.
 * The constructor builds and names the widgets, fills in the hooks and mounts the library; from
 * then on the hooks append to lists that the test reads. A test calls put() to fill the store and
 * load() to bring the cards up to date, and only then looks up or clicks a card, since both go by
 * its current place in the grid.
 */
#pragma once
// A stand-in for the shell's library view: the named controls the library mounts on, handed over by type, a real store in a
// temporary folder, and a record of every hook the library calls.
#include "doc_builder.h"
#include "library/card_grid.h"
#include "library/library.h"
#include "store/document_store.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

struct LibraryShell {
    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // store that lives in it, and the window goes before the store does.
    QTemporaryDir dir;
    std::unique_ptr<wn::DocumentStore> store;
    QWidget window;
    wn::Library* library = nullptr;
    QStringList toasts, opened, infos, synced, starts;
    QVector<wn::Document> handedOver; // what opening and info were given
    QList<int> selections;

    explicit LibraryShell(const QString& dataDir = {})
        : store(std::make_unique<wn::DocumentStore>(dataDir.isEmpty() ? dir.filePath(QStringLiteral("data"))
                                                                      : dataDir)) {
        window.resize(1200, 800);
        auto* row = new QHBoxLayout(&window);
        auto* nav = new QListWidget(&window);
        nav->setObjectName(QStringLiteral("nav"));
        nav->setFixedWidth(220);
        row->addWidget(nav);
        auto* main = new QVBoxLayout;
        row->addLayout(main, 1);
        // Gives a widget the object name find() looks for, and returns it with its own type so
        // that it fits the typed control field.
        const auto add = [&](auto* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            main->addWidget(w);
            return w;
        };
        wn::LibraryControls c;
        c.nav = nav;
        c.heading = add(new QLabel(&window), "heading");
        c.count = add(new QLabel(&window), "count");
        c.search = add(new QLineEdit(&window), "search");
        c.sortBy = add(new QComboBox(&window), "sortBy");
        c.selectMode = add(new QPushButton(QStringLiteral("Select"), &window), "selectMode");
        c.selectBar = add(new QWidget(&window), "selectBar");
        auto* barRow = new QHBoxLayout(c.selectBar);
        // These are children of the select bar, so they show and hide with it.
        const auto button = [&](const char* name) {
            auto* b = new QPushButton(QString::fromLatin1(name), c.selectBar);
            b->setObjectName(QString::fromLatin1(name));
            barRow->addWidget(b);
            return b;
        };
        c.selectCount = new QLabel(c.selectBar);
        c.selectCount->setObjectName(QStringLiteral("selectCount"));
        barRow->addWidget(c.selectCount);
        c.selectAll = button("selectAll");
        c.selectDelete = button("selectDelete");
        c.selectCancel = button("selectCancel");
        c.grid = add(new QWidget(&window), "grid");
        main->setStretchFactor(c.grid, 1);

        wn::LibraryHooks hooks;
        // The hooks capture this, so the shell must stay alive and in place while the library can
        // call them.
        hooks.onOpen = [this](const wn::Document& d) {
            opened.append(d.id);
            handedOver.append(d);
        };
        hooks.onInfo = [this](const wn::Document& d) {
            infos.append(d.id);
            handedOver.append(d);
        };
        hooks.onToast = [this](const QString& text, const QString& kind) {
            toasts.append(kind + QStringLiteral(": ") + text);
        };
        hooks.onSelectionChanged = [this](int n) { selections.append(n); };
        hooks.onSyncToggled = [this](const wn::Document& d) { synced.append(d.id); };
        hooks.onStart = [this](const QString& action) { starts.append(action); };
        library = wn::mountLibrary(*store, c, hooks);
        window.show();
    }

    // Gives null when no widget has both this type and this name; text() dereferences the result,
    // so its label must exist.
    template <typename T> T* find(const char* name) const {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* label) const { return find<QLabel>(label)->text(); }
    wn::CardGrid* grid() const { return library->cards(); }

    void put(wn::Document d) { store->putDoc(d); }
    bool load() {
        // wait() counts only signals that arrive while it runs, so this relies on refreshed coming
        // from the event loop after refreshLibrary() has returned. The result is false after ten
        // seconds without one.
        QSignalSpy done(library, &wn::Library::refreshed);
        library->refreshLibrary();
        return done.wait(10000);
    }
    QStringList cardIds() const { return grid()->ids(); }
    // The id must be one of cardIds().
    const wn::CardData& card(const QString& id) const { return grid()->card(grid()->indexOf(id)); }
    void click(const QString& id, wn::CardPart part) {
        const int i = grid()->indexOf(id);
        // A failed check marks the test as failed but returns only from this helper, so the
        // calling test carries on.
        QVERIFY2(i >= 0, qPrintable(id));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->partRect(i, part).center());
    }
    void chooseNav(const QString& label) {
        auto* nav = find<QListWidget>("nav");
        const QList<QListWidgetItem*> items = nav->findItems(label, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(label));
        nav->setCurrentItem(items.first());
    }
};
