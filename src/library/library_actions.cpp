// What the cards' buttons and the select mode do.
#include "library/card_grid.h"
#include "library/card_text.h"
#include "library/library.h"
#include "store/document_store.h"

#include <QAbstractButton>
#include <QLabel>

namespace wn {

std::optional<Document> Library::storedDoc(const QString& id) {
    std::optional<Document> doc;
    try {
        doc = store_.getDoc(id);
    } catch (const std::exception& e) {
        toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
        return std::nullopt;
    }
    // A soft-deleted record still exists in the store but counts as gone here, just like a missing
    // one.
    if (!doc || doc->deletedAt) {
        refreshLibrary(); // gone since the last read
        return std::nullopt;
    }
    return doc;
}

void Library::toast(const QString& text, const QString& kind) {
    if (hooks_.onToast) hooks_.onToast(text, kind);
}

void Library::activate(const QString& id, CardPart part) {
    // A click can name a document that has left the shelf. Stopping here also protects flip() and
    // deleteOne(), which use positionOf() as an index without checking it.
    if (shelf_.positionOf(id) < 0) return;
    switch (part) {
    case CardPart::Open:
        // In select mode a click on the card body selects instead of opening, the same as its
        // checkbox.
        if (selectMode_)
            toggle(id);
        else if (hooks_.onOpen)
            if (const std::optional<Document> doc = storedDoc(id)) hooks_.onOpen(*doc);
        break;
    case CardPart::Checkbox:
        toggle(id);
        break;
    case CardPart::Favourite:
        flip(id, &Document::favourite);
        break;
    case CardPart::Sync:
        flip(id, &Document::sync);
        break;
    case CardPart::Info:
        if (hooks_.onInfo)
            if (const std::optional<Document> doc = storedDoc(id)) hooks_.onInfo(*doc);
        break;
    case CardPart::Delete:
        deleteOne(id);
        break;
    default:
        break;
    }
}

// Favourite and sync: the only fields the library writes. Saving stamps the modification time, so the card
// moves to the front under "Last opened".
void Library::flip(const QString& id, bool Document::*flag) {
    // Used only to check that the document still exists; the record itself is not needed here.
    if (!storedDoc(id)) return;
    std::optional<Document> written;
    try {
        // The flag is inverted on the record passed in by the store, not on the card's summary, so
        // a card that is out of date cannot impose its old value.
        written = store_.updateDocFields(id, [flag](Document& doc) { doc.*flag = !(doc.*flag); });
    } catch (const std::exception& e) {
        toast(QStringLiteral("Could not save: %1").arg(QString::fromUtf8(e.what())), QStringLiteral("bad"));
        return;
    }
    if (!written) return;
    const Document& changed = *written;
    DocSummary summary = summarise(changed);
    // The new summary is made from the document alone, so the key and the thumbnail time are
    // carried over from the old one. This must happen before replace(), as the reference points
    // into the shelf.
    const DocSummary& before = shelf_.at(shelf_.positionOf(id));
    summary.key = before.key;
    summary.thumbAt = before.thumbAt;
    shelf_.replace(summary);
    navTheme_.clear();
    repaint();
    if (flag == &Document::sync && hooks_.onSyncToggled) hooks_.onSyncToggled(changed);
}

void Library::removeDocument(const QString& id) {
    // The store goes first: if it throws, the shelf and the selection are still untouched. After
    // that the card disappears at once, without waiting for the reload.
    store_.softDeleteDoc(id);
    shelf_.remove(id);
    navTheme_.clear();
    selected_.remove(id);
    repaint();
    refreshLibrary();
}

void Library::deleteOne(const QString& id) {
    // Read before the removal, because the summary leaves the shelf with the document.
    const QString title = displayTitle(shelf_.at(shelf_.positionOf(id)));
    try {
        removeDocument(id);
    } catch (const std::exception& e) {
        toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
        return;
    }
    toast(QStringLiteral("Moved \"%1\" to Recently Deleted.").arg(title), QStringLiteral("ok"));
}

void Library::deleteSelected() {
    // A separate list, since each removeDocument() changes both visible_ and selected_ while the
    // loop runs.
    const QStringList ids = getSelectedIds();
    if (ids.isEmpty()) return;
    int moved = 0;
    for (const QString& id : ids) {
        try {
            removeDocument(id);
            ++moved;
        } catch (const std::exception& e) {
            toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
            // The first failure ends the batch. If the third of five fails, its error is shown,
            // then "Moved 2 documents", and the other three stay where they are.
            break;
        }
    }
    if (moved > 0)
        toast(QStringLiteral("Moved %1 document%2 to Recently Deleted.").arg(moved).arg(plural(moved)),
              QStringLiteral("ok"));
    // Leaves select mode after a failure as well, which clears whatever was still selected.
    setSelectMode(false);
}

void Library::toggle(const QString& id) {
    // remove() reports whether the id was there, so a single test decides between taking it out
    // and putting it in.
    if (!selected_.remove(id)) selected_.insert(id);
    cards_->setSelection(selectMode_, selected_);
    selectionChanged();
}

void Library::setSelectMode(bool on) {
    selectMode_ = on;
    if (!on) selected_.clear();
    cards_->setSelection(selectMode_, selected_);
    selectionChanged();
}

void Library::selectAllVisible() {
    // Adds to the selection and takes nothing out; documents hidden by the current view or search
    // are not included.
    for (int p : visible_)
        selected_.insert(shelf_.at(p).id);
    cards_->setSelection(selectMode_, selected_);
    selectionChanged();
}

void Library::clearSelection() {
    selected_.clear();
    cards_->setSelection(selectMode_, selected_);
    selectionChanged();
}

QStringList Library::getSelectedIds() const {
    QStringList ids;
    // Walks the visible cards because a QSet has no dependable order of its own.
    for (int p : visible_)
        if (selected_.contains(shelf_.at(p).id)) ids.append(shelf_.at(p).id);
    return ids;
}

// The select bar follows the selection: its count, and "Delete" only with something selected.
void Library::selectionChanged() {
    const int n = selectedCount();
    if (controls_.selectMode) {
        // Without the blocker, setChecked() would emit toggled when the state differs, and that
        // leads back through setSelectMode() into this method.
        const QSignalBlocker block(controls_.selectMode);
        controls_.selectMode->setChecked(selectMode_);
    }
    if (controls_.selectBar) controls_.selectBar->setVisible(selectMode_);
    if (controls_.selectCount) controls_.selectCount->setText(QStringLiteral("%1 selected").arg(n));
    if (controls_.selectDelete) controls_.selectDelete->setEnabled(n > 0);
    if (hooks_.onSelectionChanged) hooks_.onSelectionChanged(n);
}

} // namespace wn
