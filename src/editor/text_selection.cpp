/*
 * Keeps one text selection on one sheet: press() picks the sheet and the starting point, drags
 * extend from there, and release() decides whether it was a click. Points arrive in stage pixels
 * and are shifted by the sheet's position on the way in and back out. A sheet_ of -1 means no
 * selection, and relies on stage_.sheet() giving null for it.
 */
#include "editor/text_selection.h"

#include "editor/sheet.h"

namespace wn {

TextSelection::TextSelection(Stage& stage, const std::function<std::optional<int>(QPointF)>& sheetAt,
                             QObject* parent)
    : QObject(parent), stage_(stage), sheetAt_(sheetAt) {}

void TextSelection::press(QPointF stage) {
    clear();
    const std::optional<int> at = sheetAt_(stage);
    if (!at) return;
    sheet_ = *at;
    from_ = stage;
}

void TextSelection::drag(QPointF stage) {
    if (Sheet* sheet = stage_.sheet(sheet_)) sheet->selectText(from_ - sheet->pos(), stage - sheet->pos());
}

void TextSelection::dragWords(QPointF stage) {
    if (Sheet* sheet = stage_.sheet(sheet_)) sheet->selectText(from_ - sheet->pos(), stage - sheet->pos(), true);
}

// Travel (1, 1) adds up to 2 and is a click; (2, 1) adds up to 3 and keeps its selection.
void TextSelection::release(QPointF stage) {
    // A click without a drag selects nothing.
    if (sheet_ < 0 || (stage - from_).manhattanLength() >= 3) return;
    const QPointF at = from_;
    clear();
    // Set after clear(), which would reset it.
    clickedAt_ = at;
}

void TextSelection::clear() {
    if (Sheet* sheet = stage_.sheet(sheet_)) sheet->clearSelection();
    sheet_ = -1;
    clickedAt_.reset();
}

QVector<QRectF> TextSelection::fragments() const {
    const Sheet* sheet = stage_.sheet(sheet_);
    if (!sheet) return {};
    QVector<QRectF> pieces = sheet->selectionFragments();
    for (QRectF& piece : pieces)
        piece.translate(sheet->pos());
    return pieces;
}

QString TextSelection::text() const {
    const Sheet* sheet = stage_.sheet(sheet_);
    return sheet ? sheet->selectedText() : QString();
}

} // namespace wn
