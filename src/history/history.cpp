/*
 * Keeps two stacks of page lists, newest last. undo and redo each push the caller's present pages
 * onto the opposite stack and hand back the state to show, ending any typing burst.
 */
#include "history/history.h"

namespace wn {

void History::capture(const QVector<Page>& pages) {
    past_.append(pages);
    if (past_.size() > LIMIT) past_.removeFirst();
    future_.clear();
    typingInto_.clear();
    changed();
}

void History::captureTyping(const QVector<Page>& pages, const QString& objectId, qint64 nowMs) {
    // Measured from the last key, not the first: keys at 0, 800 and 1600 ms make one step, and one
    // at 2501 starts another.
    const bool sameBurst = objectId == typingInto_ && nowMs - lastKeyMs_ <= TYPING_COALESCE_MS;
    if (!sameBurst) capture(pages);
    // Set after capture(), which clears it.
    typingInto_ = objectId;
    lastKeyMs_ = nowMs;
}

std::optional<QVector<Page>> History::undo(const QVector<Page>& present) {
    if (past_.isEmpty()) return std::nullopt;
    future_.append(present);
    const QVector<Page> restored = past_.takeLast();
    typingInto_.clear();
    changed();
    return restored;
}

std::optional<QVector<Page>> History::redo(const QVector<Page>& present) {
    if (future_.isEmpty()) return std::nullopt;
    // Needs no LIMIT check: undo and redo only move steps across, so both lists together never
    // exceed it.
    past_.append(present);
    const QVector<Page> restored = future_.takeLast();
    typingInto_.clear();
    changed();
    return restored;
}

void History::reset() {
    past_.clear();
    future_.clear();
    typingInto_.clear();
    changed();
}

void History::changed() {
    if (onChange) onChange();
}

} // namespace wn
