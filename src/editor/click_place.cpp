/*
 * Turns a press and release at nearly the same spot into one new object on the sheet under the
 * pointer, built by the callback and appended through the editor's object edit.
 */
#include "editor/click_place.h"

#include "editor/editor.h"
#include "editor/selection.h"

namespace wn {

namespace {
constexpr double CLICK_SLOP = 3; // pixels a click may wobble
}

ClickPlace::ClickPlace(Editor& editor, std::function<PageObject(QPointF)> make)
    : QObject(&editor), editor_(editor), make_(std::move(make)) {}

void ClickPlace::press(QPointF stage) {
    pressedAt_ = stage;
}

void ClickPlace::release(QPointF stage) {
    // Across and down are added: 1 and 1 still make a click, 2 and 1 reach 3 and do not.
    if ((stage - pressedAt_).manhattanLength() >= CLICK_SLOP) return;
    if (editor_.selection().takeDeselectOnly()) return; // the click that follows a drag makes nothing
    const std::optional<int> page = editor_.sheetAt(stage);
    if (!page || !editor_.document()) return;
    PageObject made = make_(editor_.layout().boxes[*page].toPdfPoint(stage, editor_.layout().scale));
    editor_.selection().clearAll();
    editor_.editObjects([&](QVector<Page>& pages) {
        made.z = nextZ(pages[*page]);
        pages[*page].objects.append(made);
    });
    emit placed();
}

} // namespace wn
