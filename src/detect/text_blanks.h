#pragma once
// Fill-in blanks printed as text: runs of underscores or dots ("Name: ________", ". . . . .", "……"), which
// the drawn shapes never show.
#include "model/answer_area.h"
#include "pdfio/text_item.h"

#include <QVector>

namespace wn {

// A run of at least this many fill characters (an ellipsis counts as three dots)...
constexpr int MIN_FILL_CHARS = 4;
// ...and at least this wide is a blank; fewer are an ellipsis or a leader in prose.
constexpr double MIN_FILL_WIDTH = 24;

// Whether `c` is printed to be written over: an underscore, a dot or a dot leader.
bool isFillChar(QChar c);

struct PrintedText {
    // Each run as a candidate of kind "rule": x and w the run's extent, y its baseline, h BLANK_HEIGHT. Runs
    // on one baseline that continue each other across lines of text (a change of font midway) are one.
    QVector<AnswerArea> blanks;
    // The page's text with the runs taken out, one item per piece of a line between runs: what the blanks
    // are scored against, so that a blank's own characters are not printed text inside it.
    QVector<TextItem> words;
};

PrintedText splitFillRuns(const QVector<TextLine>& lines);

} // namespace wn
