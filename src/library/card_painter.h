#pragma once
// Draws one document card: the thumbnail (or the document icon and kind label), the padlock of a locked
// document, the select-mode checkbox and outline, the title, meta and due lines, the subject and the four
// small buttons.
#include "library/card_data.h"
#include "library/card_geometry.h"
#include "library/thumb_cache.h"

class QPainter;

namespace wn {

struct ThemePalette;

struct CardLook {
    const ThemePalette* theme = nullptr;
    bool selectMode = false;
    bool selected = false;
    bool hovered = false;
    bool focused = false;
    CardPart hoverPart = CardPart::None;
    ThumbCache::State thumbState = ThumbCache::Missing;
    QImage thumb;
    QStringList titleLines; // the title as twoLines() cut it for this width
};

// The thumbnail tray's corner radius, in pixels.
inline constexpr qreal THUMB_RADIUS = 9;

QFont cardTitleFont(const QFont& base);
// The meta line as the card shows it: one row where it fits, else broken between two of its facts over two.
QStringList metaRows(const CardGeometry& g, const CardData& card, const QFont& base);
// The subject's name as the foot shows it: whole where it fits beside the buttons, else cut with an ellipsis.
QString chipLabel(const CardGeometry& g, const CardData& card, const QFont& base);

void paintCard(QPainter& p, const CardGeometry& g, const CardData& card, const CardLook& look);

// The first line of `text` that fits `width` and the rest cut with an ellipsis: a title of at most two lines.
QStringList twoLines(const QString& text, const QFont& font, int width);

} // namespace wn
