/*
 * Measures and paints the rows of an open drop-down list, branching on the kind stored in each
 * item's data. sizeHint() and paint() take their fonts from the same two static builders and their
 * padding from the same constants, so a change to one must be matched in the other or text will be
 * cut. Colours are read from the palette in force at each paint, so a change of theme needs only a
 * repaint.
 */
#include "dropdown/select_item_delegate.h"

#include "dropdown/select_menu.h"
#include "ui/appearance.h"

#include <QFontDatabase>
#include <QPainter>

namespace wn {

// Pixels. The heading padding is added in sizeHint() and taken off again in paint().
static constexpr int HEADING_PAD_TOP = 9, HEADING_PAD_BOTTOM = 4, SEPARATOR_HEIGHT = 9;

QFont SelectItemDelegate::optionFont(const QFont& base, bool selected) {
    QFont f = base;
    setPixelSizeF(f, 13);
    f.setBold(selected);
    return f;
}

QFont SelectItemDelegate::headingFont(const QFont&) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setPixelSizeF(f, 9.5);
    f.setCapitalization(QFont::AllUppercase);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 9.5 * 0.09);
    return f;
}

// An item without the role yields 0, which is Option.
static SelectList::Kind kindOf(const QModelIndex& index) {
    return SelectList::Kind(index.data(SelectList::KindRole).toInt());
}

QSize SelectItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    switch (kindOf(index)) {
    case SelectList::Separator:
        // Width 0 keeps a separator from deciding the list's width.
        return {0, SEPARATOR_HEIGHT};
    case SelectList::Heading: {
        const QFontMetrics fm(headingFont(option.font));
        return {fm.horizontalAdvance(text.toUpper()) + 2 * OPTION_PAD_X,
                fm.height() + HEADING_PAD_TOP + HEADING_PAD_BOTTOM};
    }
    case SelectList::Option:
        break;
    }
    // Measured in bold whether selected or not, so the width does not depend on which option is
    // selected.
    const QFontMetrics fm(optionFont(option.font, true));
    return {fm.horizontalAdvance(text) + 2 * OPTION_PAD_X, fm.height() + 2 * OPTION_PAD_Y};
}

void SelectItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const ThemePalette& theme = paletteInForce();
    const QRect r = option.rect;
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (kindOf(index)) {
    case SelectList::Separator:
        painter->setPen(QPen(QColor(theme.border), 1));
        // Half a pixel down puts the 1 px line on the centre of a pixel row, where antialiasing
        // does not smear it over two.
        painter->drawLine(QPointF(r.left() + OPTION_PAD_X, r.center().y() + 0.5),
                          QPointF(r.right() - OPTION_PAD_X, r.center().y() + 0.5));
        break;
    case SelectList::Heading:
        painter->setFont(headingFont(option.font));
        painter->setPen(QColor(theme.text2));
        painter->drawText(r.adjusted(OPTION_PAD_X, HEADING_PAD_TOP, -OPTION_PAD_X, -HEADING_PAD_BOTTOM),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        break;
    case SelectList::Option: {
        const bool selected = index.data(SelectList::SelectedRole).toBool();
        const bool enabled = option.state & QStyle::State_Enabled;
        // This is the row under the keyboard or pointer; SelectedRole above is the control's
        // value, and one row can be both.
        const bool focused =
            enabled && (option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected);
        if (!enabled) painter->setOpacity(0.45);
        // One pixel off top and bottom leaves a 2 px gap between the backgrounds of neighbouring
        // rows.
        const QRectF bg = QRectF(r).adjusted(0, 1, 0, -1);
        QColor fill = Qt::transparent;
        if (selected) {
            fill = QColor(theme.accent);
            fill.setAlphaF(float(theme.accentBackgroundAlpha + (focused ? 0.08 : 0)));
        } else if (focused) {
            fill = QColor(theme.text);
            fill.setAlphaF(0.07f);
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(bg, 6, 6);
        painter->setFont(optionFont(option.font, selected));
        painter->setPen(QColor(selected ? theme.accent : theme.text));
        const QRect textRect = r.adjusted(OPTION_PAD_X, 0, -OPTION_PAD_X, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        break;
    }
    }
    // Undoes the opacity of a disabled option, which would otherwise fade the rows painted after
    // it.
    painter->restore();
}

} // namespace wn
