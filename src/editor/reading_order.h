#pragma once
// Reading order on a page: rows from the top down, left to right within a row. Items whose tops differ by
// less than 0.6 of the taller one's height share a row, so two answers side by side on one printed line are
// read left to right even when their tops differ by a few points. A table is read whole, across each row and
// then down; what stands beside it is read as a column of its own, before it when on its left and after it
// when on its right.
#include "model/answer_area.h"

#include <QRectF>
#include <QVector>

namespace wn {

struct ReadingItem {
    double x = 0, y = 0, h = 0; // y: the top edge, in page points (y up)
};

// The tables among `areas` (of any tier): the bounds (x, y the bottom edge, w, h) of each group of two or
// more cells or boxes that touch or overlap one another.
QVector<QRectF> tablesAmong(const QVector<AnswerArea>& areas);

// The indexes of `items` in reading order, each of `tables` (as tablesAmong gives them) read whole.
QVector<int> sortReadingOrder(const QVector<ReadingItem>& items, const QVector<QRectF>& tables = {});

} // namespace wn
