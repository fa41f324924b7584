#include "importing/scan_heading.h"

#include <algorithm>

namespace wn {

namespace {

// A line read with less confidence than this is often a picture or a table's borders read as letters.
constexpr double SURE_LINE = 60;
// A heading has a word in it: at least this many letters.
constexpr qsizetype HEADING_LETTERS = 3;
// How much larger than the page's middle line a heading's type is, at least.
constexpr double STANDS_OUT = 1.15;

bool mayBeHeading(const RecognitionBox& line) {
    return line.confidence >= SURE_LINE && line.typeHeight > 0 &&
           std::count_if(line.text.cbegin(), line.text.cend(), [](QChar c) { return c.isLetter(); }) >=
               HEADING_LETTERS;
}

} // namespace

QString scanHeading(const QVector<RecognitionBox>& lines) {
    const RecognitionBox* largest = nullptr; // the first one wins a tie
    QVector<double> heights;
    for (const RecognitionBox& line : lines) {
        if (!mayBeHeading(line)) continue;
        heights.append(line.typeHeight);
        if (!largest || line.typeHeight > largest->typeHeight) largest = &line;
    }
    if (heights.size() < 2) return {};
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return largest->typeHeight >= STANDS_OUT * heights[heights.size() / 2] ? largest->text.simplified()
                                                                           : QString();
}

} // namespace wn
