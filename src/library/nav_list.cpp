/*
 * Fills the sidebar's list widget from the computed rows and paints each row by hand. fillNav
 * stores every field a row needs as item data under the delegate's roles, and sizeHint and paint
 * read only those roles, the label and the palette in force. A field added to the rows therefore
 * needs a role, a line in fillNav and its use in paint.
 */
#include "library/nav_list.h"

#include "ui/appearance.h"

#include <QListWidget>
#include <QPainter>

namespace wn {

static constexpr int ENTRY_HEIGHT = 34, HEADING_HEIGHT = 32, PAD_X = 10, DOT = 8;

void fillNav(QListWidget* nav, const QVector<NavItem>& items, const LibraryQuery& active) {
    // Clearing the list and choosing the current item would otherwise emit the widget's selection
    // signals, as if the user had picked another view.
    const QSignalBlocker block(nav);
    nav->clear();
    for (const NavItem& n : items) {
        auto* item = new QListWidgetItem(n.label, nav);
        item->setData(NavDelegate::KindRole, int(n.kind));
        if (n.kind == NavItem::Heading) {
            // Without flags a heading can be neither selected nor focused. The other roles stay
            // unset, since paint returns early for headings.
            item->setFlags(Qt::NoItemFlags);
            continue;
        }
        item->setData(NavDelegate::ViewRole, n.view);
        item->setData(NavDelegate::CategoryRole, n.category);
        item->setData(NavDelegate::CountRole, n.count);
        item->setData(NavDelegate::DotRole, n.hasDot);
        item->setData(NavDelegate::DotColourRole, n.dotColour);
        item->setToolTip(n.count > 0 ? QStringLiteral("%1 (%2)").arg(n.label).arg(n.count) : n.label);
        // Every subject shares the category view, so there the category name must match too; for
        // the fixed views the view alone decides.
        const bool isActive =
            n.view == active.view && (n.view != LibraryViewId::Category || n.category == active.category);
        if (isActive) nav->setCurrentItem(item);
    }
    if (!nav->currentItem()) nav->clearSelection();
}

QSize NavDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return {0, index.data(KindRole).toInt() == NavItem::Heading ? HEADING_HEIGHT : ENTRY_HEIGHT};
}

void NavDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const ThemePalette& t = paletteInForce();
    const QRect r = option.rect;
    const QString label = index.data(Qt::DisplayRole).toString();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QFont font = option.font;
    if (index.data(KindRole).toInt() == NavItem::Heading) {
        setPixelSizeF(font, 11);
        font.setWeight(QFont::DemiBold);
        font.setCapitalization(QFont::AllUppercase);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        p->setFont(font);
        p->setPen(QColor(t.text2));
        // The 12 px taken off the top centres the text in the lower 20 of the 32 px, which sets it
        // closer to the entries below than to those above.
        p->drawText(r.adjusted(PAD_X, 12, -PAD_X, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
        p->restore();
        return;
    }

    const bool active = option.state & QStyle::State_Selected;
    const bool hover = option.state & QStyle::State_MouseOver;
    // One pixel off the top and bottom leaves a 2 px gap between the backgrounds of neighbouring
    // rows.
    const QRectF bg = QRectF(r).adjusted(0, 1, 0, -1);
    if (active || hover) {
        QColor fill(active ? t.accent : t.text);
        fill.setAlphaF(float(active ? t.accentBackgroundAlpha : 0.06));
        p->setPen(Qt::NoPen);
        p->setBrush(fill);
        p->drawRoundedRect(bg, 8, 8);
    }
    if (option.state & QStyle::State_HasFocus) {
        QColor ring(t.accent);
        ring.setAlphaF(0.6f);
        p->setPen(QPen(ring, 1.5));
        p->setBrush(Qt::NoBrush);
        // The inset is half the 1.5 px pen, so the whole stroke falls inside the background's
        // edge.
        p->drawRoundedRect(bg.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
    }

    int x = r.left() + PAD_X;
    if (index.data(DotRole).toBool()) {
        const QRectF dot(x, r.center().y() - DOT / 2.0 + 0.5, DOT, DOT);
        const QString colour = index.data(DotColourRole).toString();
        if (colour.isEmpty()) {
            p->setPen(QPen(QColor(t.text2), 1.3));
            p->setBrush(Qt::NoBrush);
            p->drawEllipse(dot.adjusted(0.65, 0.65, -0.65, -0.65));
        } else {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(colour));
            p->drawEllipse(dot);
        }
        // Only rows with a dot move their label, from 10 px to 28 px from the left edge.
        x += DOT + 10;
    }

    setPixelSizeF(font, 13.5);
    const int count = index.data(CountRole).toInt();
    QFont countFont = option.font;
    setPixelSizeF(countFont, 12);
    const QString countText = count > 0 ? QString::number(count) : QString();
    // The 8 px keep the label clear of the number; a row without a count gives that space back to
    // the label.
    const int countWidth = countText.isEmpty() ? 0 : QFontMetrics(countFont).horizontalAdvance(countText) + 8;
    if (!countText.isEmpty()) {
        p->setFont(countFont);
        p->setPen(QColor(active ? t.text : t.text2));
        p->drawText(r.adjusted(0, 0, -PAD_X, 0), Qt::AlignRight | Qt::AlignVCenter, countText);
    }
    font.setWeight(active ? QFont::DemiBold : QFont::Normal);
    p->setFont(font);
    p->setPen(QColor(t.text));
    // In a row 200 px wide starting at 0, with a dot and a count width of 20, the label gets 199 -
    // 10 - 20 - 28 = 142 - 1 = 141 px before it is elided.
    const QRect textRect(x, r.top(), r.right() - PAD_X - countWidth - x, r.height());
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(font).elidedText(label, Qt::ElideRight, textRect.width()));
    p->restore();
}

} // namespace wn
