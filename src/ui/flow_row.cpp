/*
 * Arranges widgets in lines that wrap at the available width. Measuring and placing share one
 * walk, arrange(), so the height reported for a width agrees with the positions given later. Empty
 * items, such as hidden widgets, take neither room nor gap.
 */
#include "ui/flow_row.h"

#include <QWidget>
#include <algorithm>

namespace wn {

FlowRow::FlowRow(QWidget* parent, int across, int down) : QLayout(parent), across_(across), down_(down) {
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow() {
    // The layout owns its items; deleting a QWidgetItem leaves its widget alone.
    qDeleteAll(items_);
}

void FlowRow::insertWidget(int index, QWidget* widget) {
    addChildWidget(widget);
    // The index is clamped: -1 inserts at the front, and one past the end appends.
    items_.insert(std::clamp(index, 0, count()), new QWidgetItem(widget));
    invalidate();
}

void FlowRow::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowRow::takeAt(int index) {
    // The item taken now belongs to the caller.
    return index >= 0 && index < count() ? items_.takeAt(index) : nullptr;
}

int FlowRow::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowRow::sizeHint() const {
    // The preferred size is everything on one line: widths 40, 60 and 50 with gaps of 8 make 166,
    // plus margins.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize size = item->sizeHint();
        width += size.width();
        height = std::max(height, size.height());
        ++shown;
    }
    const QMargins m = contentsMargins();
    return {width + std::max(0, shown - 1) * across_ + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize FlowRow::minimumSize() const {
    QSize least;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) least = least.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return least.grownBy(m);
}

void FlowRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRow::arrange(const QRect& rect, bool place) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    struct Placed {
        QLayoutItem* item;
        QRect at;
    };
    QList<Placed> line;
    int x = area.left(), y = area.top(), lineHeight = 0;
    bool first = true;
    // Items are placed only once their line is complete, because centring needs its final height:
    // an item 20 high in a line of 30 moves down 5.
    const auto endLine = [&] {
        if (place)
            for (const Placed& p : line)
                p.item->setGeometry(p.at.translated(0, (lineHeight - p.at.height()) / 2));
        line.clear();
        y += lineHeight;
        x = area.left();
        lineHeight = 0;
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        QSize size = item->sizeHint();
        if (size.width() > area.width()) {
            // Too wide for any line: the whole line, as tall as it then needs to be.
            size.setWidth(std::max(area.width(), 0));
            if (item->hasHeightForWidth()) size.setHeight(item->heightForWidth(size.width()));
        }
        // x already includes the gap. In a width of 100 with gaps of 10, items of 40 and 50 fit
        // exactly; one pixel more wraps. The first item of a line never wraps, however wide.
        if (!line.isEmpty() && x + size.width() > area.left() + area.width()) endLine();
        // The gap is added when a further line starts, so none trails after the last.
        if (line.isEmpty() && !first) y += down_;
        line.append({item, QRect(QPoint(x, y), size)});
        first = false;
        x += size.width() + across_;
        lineHeight = std::max(lineHeight, size.height());
    }
    if (!line.isEmpty()) endLine();
    return y - area.top() + m.top() + m.bottom();
}

} // namespace wn
