#pragma once
// Page labels as a PDF's /PageLabels number tree states them.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace wn {

// One range of the table: from page `start` (0-based) on, labels are `prefix` followed by the page's number
// in `style` ('D' decimal, 'R'/'r' Roman, 'A'/'a' letters, 0 none), counting from `first`.
struct PageLabelRange {
    int start = 0;
    QChar style;
    QString prefix;
    int first = 1;
};

// The label of every page from the ranges (sorted by start). Pages before the first range read "".
QStringList pageLabelsFromRanges(const QVector<PageLabelRange>& ranges, int pageCount);

// `number` written in a label style.
QString formatPageNumber(QChar style, int number);

} // namespace wn
