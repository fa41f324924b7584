#include "editor/reading_order.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace wn {

namespace {

// Cells and boxes this close on every side touch: borders drawn per cell leave hairline gaps.
constexpr double TOUCH_TOL = 3;
// An item this far left of a table's edge still stands in it (an answer starts inside its cell).
constexpr double TABLE_EDGE_TOL = 3;

// Rows from the top down, each left to right; `which` are the items to order.
QVector<int> byRows(const QVector<ReadingItem>& items, QVector<int> which) {
    std::stable_sort(which.begin(), which.end(), [&](int a, int b) { return items[a].y > items[b].y; });
    struct Row {
        double y, h;
        QVector<int> members;
    };
    QVector<Row> rows;
    for (int i : which) {
        const ReadingItem& item = items[i];
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
            return std::abs(r.y - item.y) < 0.6 * std::max(item.h, r.h);
        });
        if (row == rows.end()) {
            rows.append({item.y, item.h, {i}});
        } else {
            row->h = std::max(row->h, item.h);
            row->members.append(i);
        }
    }
    QVector<int> order;
    for (Row& row : rows) {
        std::stable_sort(row.members.begin(), row.members.end(),
                         [&](int a, int b) { return items[a].x < items[b].x; });
        order += row.members;
    }
    return order;
}

// A stretch of the page from `bottom` to `top` holding tables side by side (left to right), and the items in
// it.
struct Band {
    double bottom, top;
    QVector<QRectF> tables;
    QVector<int> items;
};

QVector<Band> bandsOf(QVector<QRectF> tables) {
    std::sort(tables.begin(), tables.end(),
              [](const QRectF& a, const QRectF& b) { return a.y() + a.height() > b.y() + b.height(); });
    QVector<Band> bands;
    for (const QRectF& t : tables) {
        if (bands.isEmpty() || t.y() + t.height() <= bands.last().bottom)
            bands.append({t.y(), t.y() + t.height(), {}, {}});
        Band& band = bands.last();
        band.bottom = std::min(band.bottom, t.y());
        band.tables.append(t);
    }
    for (Band& band : bands)
        std::sort(band.tables.begin(), band.tables.end(),
                  [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    return bands;
}

// The column of a band an item at `x` stands in: 2k + 1 in its table k, 2k left of table k.
int columnIn(const Band& band, double x) {
    int column = 0;
    for (const QRectF& t : band.tables) {
        if (x < t.x() - TABLE_EDGE_TOL) break;
        if (x < t.x() + t.width()) return column + 1;
        column += 2;
    }
    return column;
}

// A band's items: column by column from the left, each in rows.
QVector<int> readBand(const QVector<ReadingItem>& items, const Band& band) {
    QMap<int, QVector<int>> columns;
    for (int i : band.items)
        columns[columnIn(band, items[i].x)].append(i);
    QVector<int> order;
    for (const QVector<int>& column : std::as_const(columns))
        order += byRows(items, column);
    return order;
}

bool touch(const AnswerArea& a, const AnswerArea& b) {
    return a.x <= b.x + b.w + TOUCH_TOL && b.x <= a.x + a.w + TOUCH_TOL && a.y <= b.y + b.h + TOUCH_TOL &&
           b.y <= a.y + a.h + TOUCH_TOL;
}

} // namespace

QVector<QRectF> tablesAmong(const QVector<AnswerArea>& areas) {
    QVector<int> parts;
    for (int i = 0; i < areas.size(); ++i)
        if (areas[i].kind == QLatin1String("cell") || areas[i].kind == QLatin1String("box")) parts.append(i);
    // Groups of touching parts, grown one part at a time.
    QVector<QRectF> tables;
    QVector<bool> taken(areas.size());
    for (int first : parts) {
        if (taken[first]) continue;
        taken[first] = true;
        QVector<int> group = {first};
        for (qsizetype g = 0; g < group.size(); ++g)
            for (int other : parts)
                if (!taken[other] && touch(areas[group[g]], areas[other])) {
                    taken[other] = true;
                    group.append(other);
                }
        if (group.size() < 2) continue;
        QRectF bounds;
        for (int i : group)
            bounds |= QRectF(areas[i].x, areas[i].y, areas[i].w, areas[i].h);
        tables.append(bounds);
    }
    return tables;
}

QVector<int> sortReadingOrder(const QVector<ReadingItem>& items, const QVector<QRectF>& tables) {
    QVector<Band> bands = bandsOf(tables);
    // Each band is read as one item at its top-left corner among those outside it.
    QVector<ReadingItem> outer;
    QVector<int> outerOf; // the item each outer one stands for, or -1 - band
    for (int i = 0; i < items.size(); ++i) {
        const ReadingItem& item = items[i];
        const auto band = std::find_if(bands.begin(), bands.end(), [&](const Band& b) {
            return item.y > b.bottom && item.y < b.top + 0.6 * item.h;
        });
        if (band != bands.end()) {
            band->items.append(i);
        } else {
            outer.append(item);
            outerOf.append(i);
        }
    }
    for (int b = 0; b < bands.size(); ++b) {
        if (bands[b].items.isEmpty()) continue;
        outer.append({bands[b].tables.first().x(), bands[b].top, 0});
        outerOf.append(-1 - b);
    }
    QVector<int> all(outer.size());
    std::iota(all.begin(), all.end(), 0);
    QVector<int> order;
    for (int o : byRows(outer, all))
        if (outerOf[o] >= 0)
            order.append(outerOf[o]);
        else
            order += readBand(items, bands[-1 - outerOf[o]]);
    return order;
}

} // namespace wn
