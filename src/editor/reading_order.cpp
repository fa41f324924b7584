#include "editor/reading_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wn {

QVector<int> sortReadingOrder(const QVector<ReadingItem>& items) {
    QVector<int> byHeight(items.size());
    std::iota(byHeight.begin(), byHeight.end(), 0);
    std::stable_sort(byHeight.begin(), byHeight.end(), [&](int a, int b) { return items[a].y > items[b].y; });
    struct Row {
        double y, h;
        QVector<int> members;
    };
    QVector<Row> rows;
    for (int i : byHeight) {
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

} // namespace wn
