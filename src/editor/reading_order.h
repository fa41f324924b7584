#pragma once
// Reading order on a page: rows from the top down, left to right within a row. Items whose tops differ by
// less than 0.6 of the taller one's height share a row, so two answers side by side on one printed line are
// read left to right even when their tops differ by a few points.
#include <QVector>

namespace wn {

struct ReadingItem {
    double x = 0, y = 0, h = 0; // y: the top edge, in page points (y up)
};

// The indexes of `items` in reading order.
QVector<int> sortReadingOrder(const QVector<ReadingItem>& items);

} // namespace wn
