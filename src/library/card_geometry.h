#pragma once
// Where everything sits in the card grid: the wrapping columns (at least 178 pixels wide, 16-pixel gaps) and,
// inside one card, the thumbnail, the texts, the subject chip and the small buttons. Painting, pointer
// hits and tests all measure with these.
#include <QRect>

namespace wn {

inline constexpr int GRID_MIN_COLUMN = 178;
inline constexpr int GRID_GAP = 16;
inline constexpr int GRID_PAD_TOP = 4, GRID_PAD_BOTTOM = 28;
inline constexpr double THUMB_ASPECT = 1.3; // height over width
inline constexpr int CARD_INSET = 8;        // around the thumbnail
inline constexpr int CARD_PAD_X = 12;
inline constexpr int CHECKBOX = 22, CHECKBOX_INSET = 8;
inline constexpr int FOOT_BUTTON = 18, FOOT_HEIGHT = 24;
inline constexpr int TITLE_LINE = 18, SMALL_LINE = 16;

struct GridLayout {
    int columns = 1;
    int columnWidth = GRID_MIN_COLUMN;
    int cardHeight = 0;
    int rowCount(int cards) const { return (cards + columns - 1) / columns; }
    int contentHeight(int cards) const;
    // The card's rectangle in the grid's own coordinates (before scrolling).
    QRect cardRect(int index) const;
};

// As many columns of at least 178 pixels as fit in `width` with 16-pixel gaps, sharing the width equally.
GridLayout gridLayout(int width);
int cardHeightFor(int columnWidth);

enum class CardPart { None, Open, Checkbox, Chip, Favourite, Sync, Info, Delete };

struct CardGeometry {
    QRect card, thumb, checkbox, body, title, foot, chip, favourite, sync, info, remove;
    QRect part(CardPart part) const;
    // What a point inside the card lands on: a button, the checkbox (in select mode), the chip, or the open
    // area (thumbnail and body); the foot's background is nothing.
    CardPart partAt(const QPoint& p, bool selectMode) const;
};

// `withSync`: the foot holds the sync switch (only where Drive can be used); without it the other three
// buttons close up and the subject's name has the room.
CardGeometry cardGeometry(const QRect& card, bool withSync);

} // namespace wn
