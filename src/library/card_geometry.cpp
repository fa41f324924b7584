/*
 * Works out the grid and card rectangles from widths alone, using whole pixels. gridLayout picks
 * the columns and the common card height, cardRect places a card by its index, and cardGeometry
 * divides that rectangle into its parts. partAt then answers hits from the same rectangles. The
 * thumbnail's height is rounded the same way in cardHeightFor and cardGeometry; if they differed,
 * the texts would lose or gain room.
 */
#include "library/card_geometry.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace wn {

static constexpr int BODY_TOP = 10, BODY_BOTTOM = 8;
static constexpr int FOOT_EDGE = 6; // between the last button and the card's edge
// The title's two lines, the meta line's two (a narrow card breaks it), the due line and the foot.
static constexpr int BODY_HEIGHT =
    BODY_TOP + 2 * TITLE_LINE + 4 + 2 * SMALL_LINE + 2 + SMALL_LINE + 8 + FOOT_HEIGHT + BODY_BOTTOM;

int cardHeightFor(int columnWidth) {
    const int thumbWidth = columnWidth - 2 * CARD_INSET;
    // A 178 pixel column has a 162 pixel thumbnail, 211 high after rounding, so the card is 8 +
    // 211 + 140 = 359 high.
    return CARD_INSET + int(std::lround(thumbWidth * THUMB_ASPECT)) + BODY_HEIGHT;
}

GridLayout gridLayout(int width) {
    GridLayout g;
    // One gap is added to the width because the last column has none after it: 600 gives 616 / 194
    // = 3 columns, each (600 - 32) / 3 = 189 wide. Below 178 a single column keeps its minimum
    // width and runs past the edge.
    g.columns = std::max(1, (width + GRID_GAP) / (GRID_MIN_COLUMN + GRID_GAP));
    g.columnWidth = std::max(GRID_MIN_COLUMN, (width - GRID_GAP * (g.columns - 1)) / g.columns);
    g.cardHeight = cardHeightFor(g.columnWidth);
    return g;
}

int GridLayout::contentHeight(int cards) const {
    const int rows = rowCount(cards);
    // An empty grid has no height at all, not even its padding.
    return rows == 0 ? 0 : GRID_PAD_TOP + rows * cardHeight + (rows - 1) * GRID_GAP + GRID_PAD_BOTTOM;
}

QRect GridLayout::cardRect(int index) const {
    // With three columns, index 4 is row 1, column 1. `columns` must be at least 1, which
    // gridLayout ensures.
    const int row = index / columns, column = index % columns;
    return {column * (columnWidth + GRID_GAP), GRID_PAD_TOP + row * (cardHeight + GRID_GAP), columnWidth,
            cardHeight};
}

CardGeometry cardGeometry(const QRect& card, bool withSync) {
    CardGeometry g;
    g.card = card;
    const int thumbWidth = card.width() - 2 * CARD_INSET;
    g.thumb = QRect(card.left() + CARD_INSET, card.top() + CARD_INSET, thumbWidth,
                    int(std::lround(thumbWidth * THUMB_ASPECT)));
    g.checkbox = QRect(g.thumb.left() + CHECKBOX_INSET, g.thumb.top() + CHECKBOX_INSET, CHECKBOX, CHECKBOX);
    const int left = card.left() + CARD_PAD_X, width = card.width() - 2 * CARD_PAD_X;
    // QRect's bottom() and right() name the last pixel inside, so 1 is added to reach the edge
    // itself.
    g.foot = QRect(left, card.bottom() + 1 - BODY_BOTTOM - FOOT_HEIGHT, width, FOOT_HEIGHT);
    g.body = QRect(card.left(), g.thumb.bottom() + 1, card.width(), g.foot.top() - 1 - g.thumb.bottom());
    g.title = QRect(left, g.thumb.bottom() + 1 + BODY_TOP, width, 2 * TITLE_LINE);

    // The buttons sit close to the card's edge, so the subject's name has the rest of the foot.
    const int buttonTop = g.foot.top() + (FOOT_HEIGHT - FOOT_BUTTON) / 2;
    QList<QRect*> buttons = {&g.favourite, &g.sync, &g.info, &g.remove};
    // The sync rectangle then stays null and contains no point, so partAt cannot return Sync.
    if (!withSync) buttons.removeOne(&g.sync);
    // Buttons are laid out from here to the right. A card at x 0, 178 wide, starts four at 100 and
    // leaves the chip 84 pixels; with three they start at 118 and the chip has 102.
    int x = card.right() + 1 - FOOT_EDGE - int(buttons.size()) * FOOT_BUTTON;
    for (QRect* b : buttons) {
        *b = QRect(x, buttonTop, FOOT_BUTTON, FOOT_BUTTON);
        x += FOOT_BUTTON;
    }
    g.chip =
        QRect(g.foot.left(), g.foot.top(), std::max(0, g.favourite.left() - 4 - g.foot.left()), FOOT_HEIGHT);
    return g;
}

QRect CardGeometry::part(CardPart p) const {
    switch (p) {
    case CardPart::Open:
        return thumb.united(body);
    case CardPart::Checkbox:
        return checkbox;
    case CardPart::Chip:
        return chip;
    case CardPart::Favourite:
        return favourite;
    case CardPart::Sync:
        return sync;
    case CardPart::Info:
        return info;
    case CardPart::Delete:
        return remove;
    case CardPart::None:
        break;
    }
    return {};
}

CardPart CardGeometry::partAt(const QPoint& p, bool selectMode) const {
    if (!card.contains(p)) return CardPart::None;
    // Tested before the open area because the checkbox lies on the thumbnail; outside select mode
    // the same spot opens the card.
    if (selectMode && checkbox.contains(p)) return CardPart::Checkbox;
    for (CardPart b : {CardPart::Favourite, CardPart::Sync, CardPart::Info, CardPart::Delete})
        if (part(b).contains(p)) return b;
    if (chip.contains(p)) return CardPart::Chip;
    if (p.y() < foot.top()) return CardPart::Open;
    return CardPart::None;
}

} // namespace wn
