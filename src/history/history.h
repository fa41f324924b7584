#pragma once
// The undo history of the open document: snapshots of its whole page list (every page with all its objects),
// each taken before a change. A snapshot is a copy of the pages as they were; the page and object records
// share their data until one side changes, so taking one costs next to nothing however large the document.
// Held in memory only, and emptied whenever a document is opened or closed.
#include "model/page.h"

#include <QVector>
#include <functional>
#include <optional>

namespace wn {

class History {
  public:
    static constexpr int LIMIT = 60;               // snapshots kept to undo to
    static constexpr int TYPING_COALESCE_MS = 900; // typing this close together is one step

    // Before a change: stores `pages` as the state to return to (dropping the oldest beyond LIMIT) and
    // empties the redo list.
    void capture(const QVector<Page>& pages);
    // Before a keystroke's change to the answer `objectId` at time `nowMs`: a burst of typing into one
    // answer, each keystroke within 900 ms of the one before, is one step, so only its first keystroke
    // captures.
    void captureTyping(const QVector<Page>& pages, const QString& objectId, qint64 nowMs);

    // The pages to show instead of `present`, or nothing when there is nothing to undo (redo).
    std::optional<QVector<Page>> undo(const QVector<Page>& present);
    std::optional<QVector<Page>> redo(const QVector<Page>& present);
    void reset();

    bool canUndo() const { return !past_.isEmpty(); }
    bool canRedo() const { return !future_.isEmpty(); }
    int undoSteps() const { return int(past_.size()); }

    // Runs after every change of either list.
    std::function<void()> onChange;

  private:
    void changed();

    QVector<QVector<Page>> past_, future_;
    QString typingInto_; // the answer of the burst under way, if any
    qint64 lastKeyMs_ = 0;
};

} // namespace wn
