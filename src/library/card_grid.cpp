#include "library/card_grid.h"

#include "library/card_accessible.h"
#include "library/card_painter.h"
#include "library/thumb_cache.h"
#include "ui/appearance.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace wn {

CardGrid::CardGrid(QWidget* parent) : QAbstractScrollArea(parent), thumbs_(new ThumbCache(this)) {
    static const bool factoryInstalled = (QAccessible::installFactory(cardGridAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("cardGrid"));
    setAccessibleName(QStringLiteral("Documents"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(48);
    connect(thumbs_, &ThumbCache::decoded, this, [this](const QString& id) { updateCard(indexOf(id)); });
}

void CardGrid::setCards(CardFeed feed) {
    const QString currentId = feed_.ids.value(current_);
    feed_ = std::move(feed);
    made_.clear();
    index_.clear(); // made again only when a card is looked up by id
    current_ = currentId.isEmpty() ? -1 : int(feed_.ids.indexOf(currentId));
    hovered_ = pressed_ = -1;
    hoverPart_ = pressedPart_ = CardPart::None;
    relayout();
    changed();
}

const CardData& CardGrid::card(int index) const {
    auto it = made_.find(index);
    if (it == made_.end()) it = made_.emplace(index, feed_.make(index)).first;
    return it->second;
}

int CardGrid::indexOf(const QString& id) const {
    if (index_.isEmpty())
        for (int i = 0; i < feed_.ids.size(); ++i)
            index_.insert(feed_.ids[i], i);
    return index_.value(id, -1);
}

void CardGrid::setSyncShown(bool shown) {
    syncShown_ = shown;
    changed();
}

void CardGrid::setSelection(bool selectMode, const QSet<QString>& selected) {
    selectMode_ = selectMode;
    selected_ = selected;
    changed();
}

// Repaints, and tells assistive technology that the cards or their states changed.
void CardGrid::changed() {
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void CardGrid::relayout() {
    grid_ = gridLayout(viewport()->width());
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, grid_.contentHeight(count()) - viewport()->height()));
    bar->setPageStep(viewport()->height());
}

QRect CardGrid::cardRect(int index) const {
    if (index < 0 || index >= count()) return {};
    return grid_.cardRect(index).translated(0, -verticalScrollBar()->value());
}

QRect CardGrid::partRect(int index, CardPart part) const {
    return cardGeometry(cardRect(index), syncShown_).part(part);
}

int CardGrid::cardAt(const QPoint& pos) const {
    const int y = pos.y() + verticalScrollBar()->value() - GRID_PAD_TOP;
    if (y < 0 || pos.x() < 0) return -1;
    const int row = y / (grid_.cardHeight + GRID_GAP), column = pos.x() / (grid_.columnWidth + GRID_GAP);
    if (column >= grid_.columns) return -1;
    const int index = row * grid_.columns + column;
    return index < count() && cardRect(index).contains(pos) ? index : -1;
}

CardPart CardGrid::partAt(const QPoint& pos, int* index) const {
    *index = cardAt(pos);
    return *index < 0 ? CardPart::None : cardGeometry(cardRect(*index), syncShown_).partAt(pos, selectMode_);
}

void CardGrid::updateCard(int index) {
    if (index >= 0) viewport()->update(cardRect(index).adjusted(-8, -8, 8, 8));
}

void CardGrid::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const ThemePalette& theme = paletteInForce();
    const qreal ratio = devicePixelRatioF();
    const QRect dirty = event->rect();
    const int top = verticalScrollBar()->value();
    const int rowHeight = grid_.cardHeight + GRID_GAP;
    const int firstRow = std::max(0, (dirty.top() + top - GRID_PAD_TOP) / rowHeight);
    const int lastRow = (dirty.bottom() + top - GRID_PAD_TOP) / rowHeight;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < grid_.columns; ++column) {
            const int i = row * grid_.columns + column;
            if (i >= count()) return;
            const CardGeometry g = cardGeometry(cardRect(i), syncShown_);
            if (!dirty.intersects(g.card.adjusted(-8, -8, 8, 8))) continue;
            const CardData& card = this->card(i);
            CardLook look;
            look.theme = &theme;
            look.selectMode = selectMode_;
            look.selected = selected_.contains(card.id);
            look.hovered = i == hovered_;
            look.hoverPart = i == hovered_ ? hoverPart_ : CardPart::None;
            look.focused = hasFocus() && i == current_;
            look.thumbState =
                thumbs_->image(card.id, card.thumbAt, g.thumb.size() * ratio, THUMB_RADIUS * ratio, &look.thumb);
            if (look.thumbState == ThumbCache::Ready) look.thumb.setDevicePixelRatio(ratio);
            look.titleLines = titleLines(i, g.title.width());
            paintCard(p, g, card, look);
        }
    }
}

const QStringList& CardGrid::titleLines(int index, int width) {
    if (width != titleWidth_) {
        titleLines_.clear();
        titleWidth_ = width;
    }
    const QString& title = card(index).title;
    auto it = titleLines_.find(title);
    if (it == titleLines_.end())
        it = titleLines_.insert(title, twoLines(title, cardTitleFont(font()), width));
    return *it;
}

void CardGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void CardGrid::scrollContentsBy(int, int) {
    hovered_ = -1;
    viewport()->update();
}

QString CardGrid::tooltipFor(int index, CardPart part) const {
    const CardData& card = this->card(index);
    switch (part) {
    case CardPart::Favourite:
        return favouriteTooltip(card.favourite);
    case CardPart::Sync:
        return syncTooltip(card.sync);
    case CardPart::Info:
        return QStringLiteral("Document info");
    case CardPart::Delete:
        return QStringLiteral("Delete");
    case CardPart::Chip:
        return card.subjectTip;
    default:
        return {};
    }
}

bool CardGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int index = -1;
        const CardPart part = partAt(help->pos(), &index);
        const QString tip = index >= 0 ? tooltipFor(index, part) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), partRect(index, part));
        return true;
    }
    if (event->type() == QEvent::Leave) setHover(-1, CardPart::None);
    return QAbstractScrollArea::viewportEvent(event);
}

void CardGrid::setHover(int index, CardPart part) {
    if (index == hovered_ && part == hoverPart_) return;
    updateCard(hovered_);
    hovered_ = index;
    hoverPart_ = part;
    updateCard(hovered_);
    const bool clickable = part != CardPart::None && part != CardPart::Chip;
    viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CardGrid::mouseMoveEvent(QMouseEvent* event) {
    int index = -1;
    const CardPart part = partAt(event->position().toPoint(), &index);
    setHover(index, part);
}

void CardGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressedPart_ = partAt(event->position().toPoint(), &pressed_);
    if (pressed_ >= 0) setCurrentIndex(pressed_);
}

void CardGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    int index = -1;
    const CardPart part = partAt(event->position().toPoint(), &index);
    const bool same = index >= 0 && index == pressed_ && part == pressedPart_;
    pressed_ = -1;
    pressedPart_ = CardPart::None;
    if (same && part != CardPart::None && part != CardPart::Chip) emit activated(feed_.ids[index], part);
}

void CardGrid::setCurrentIndex(int index) {
    if (index == current_) return;
    updateCard(current_);
    current_ = index;
    updateCard(current_);
}

void CardGrid::ensureVisible(int index) {
    const QRect r = grid_.cardRect(index);
    QScrollBar* bar = verticalScrollBar();
    if (r.top() - GRID_PAD_TOP < bar->value())
        bar->setValue(r.top() - GRID_PAD_TOP);
    else if (r.bottom() + GRID_GAP > bar->value() + viewport()->height())
        bar->setValue(r.bottom() + GRID_GAP - viewport()->height());
}

void CardGrid::keyPressEvent(QKeyEvent* event) {
    const int n = count();
    if (n == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int at = std::max(0, current_);
    const int page = std::max(1, viewport()->height() / (grid_.cardHeight + GRID_GAP)) * grid_.columns;
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        next = at - 1;
        break;
    case Qt::Key_Right:
        next = at + 1;
        break;
    case Qt::Key_Up:
        next = at - grid_.columns;
        break;
    case Qt::Key_Down:
        next = at + grid_.columns;
        break;
    case Qt::Key_PageUp:
        next = at - page;
        break;
    case Qt::Key_PageDown:
        next = at + page;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = n - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current_ >= 0) emit activated(feed_.ids[current_], CardPart::Open);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (current_ < 0) next = 0;
    next = std::clamp(next, 0, n - 1);
    setCurrentIndex(next);
    ensureVisible(next);
}

void CardGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    updateCard(current_);
}

void CardGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    updateCard(current_);
}

} // namespace wn
