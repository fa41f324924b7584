// Attaching the library to the shell's controls.
#include "library/library.h"
#include "library/nav_list.h"
#include "store/visible_docs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace wn {

void Library::wireControls() {
    const LibraryControls& c = controls_;
    if (c.search)
        connect(c.search, &QLineEdit::textChanged, this, [this](const QString& text) {
            // The normalised text is what repaint() compares with foundFor_, so edits that
            // normalise to the same search do not query the store again.
            query_.search = normaliseSearch(text);
            repaint();
        });
    if (c.sortBy) {
        // Keeps the filling and the first choice from being announced as a change by the user. The
        // handler is connected only afterwards.
        const QSignalBlocker block(c.sortBy);
        c.sortBy->clear();
        for (const CatalogueEntry& e : SORT_OPTIONS())
            c.sortBy->addItem(e.name, e.id);
        // An id that is not in the list gives -1, which leaves the box without a choice.
        c.sortBy->setCurrentIndex(c.sortBy->findData(query_.sort));
        connect(c.sortBy, &QComboBox::currentIndexChanged, this, [this] {
            query_.sort = controls_.sortBy->currentData().toString();
            repaint();
        });
    }
    if (c.nav) {
        c.nav->setItemDelegate(new NavDelegate(c.nav));
        c.nav->setMouseTracking(true);
        connect(c.nav, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
            // The item is null when the list is cleared, as paintFailure() does, and rows that are
            // not enabled do not name a view. Neither may change the query.
            if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
            setView(item->data(NavDelegate::ViewRole).toString(),
                    item->data(NavDelegate::CategoryRole).toString());
        });
    }
    if (c.selectMode) {
        c.selectMode->setCheckable(true);
        // selectionChanged() later sets this button back to match selectMode_, with its signals
        // blocked.
        connect(c.selectMode, &QAbstractButton::toggled, this, &Library::setSelectMode);
    }
    if (c.selectAll) connect(c.selectAll, &QAbstractButton::clicked, this, &Library::selectAllVisible);
    if (c.selectCancel)
        connect(c.selectCancel, &QAbstractButton::clicked, this, [this] { setSelectMode(false); });
    if (c.selectDelete) connect(c.selectDelete, &QAbstractButton::clicked, this, &Library::deleteSelected);
    if (c.selectBar) c.selectBar->setVisible(false);
}

} // namespace wn
