/*
 * Holds the editor's selection and signals its changes: setAnswer stays quiet when the id is the
 * same, while pick signals on each call, so clearAll checks hasPicked first to avoid an empty
 * notice.
 */
#include "editor/selection.h"

#include "editor/text_selection.h"

#include <utility>

namespace wn {

Selection::Selection(TextSelection& pageText, QObject* parent) : QObject(parent), pageText_(pageText) {}

void Selection::setAnswer(const QString& id) {
    if (id == answer_) return;
    const QString was = std::exchange(answer_, id);
    emit answerChanged(was, id);
}

void Selection::pick(const Picked& picked) {
    picked_ = picked;
    emit pickedChanged();
}

bool Selection::takeDeselectOnly() {
    return std::exchange(deselectOnly_, false);
}

void Selection::clearAll() {
    pageText_.clear();
    setAnswer({});
    if (hasPicked()) pick({});
}

} // namespace wn
