#pragma once
// The drawn candidates read with the printed text: a table's rows split into their columns, the answer places
// that rules show only beside or below print, and the lines of a block of writing lines.
#include "detect/drawn_shapes.h"
#include "model/answer_area.h"
#include "pdfio/text_item.h"

#include <QVector>

namespace wn {

// Rows at most this tall, with no sides drawn, are the spaces between writing lines.
constexpr double WRITING_PITCH_MAX = 40;
// A column narrower than this is a gutter, not a place to write.
constexpr double MIN_COLUMN_W = 30;

// The candidates `drawn` (no score or tier yet), with the page's vertical borders and its printed text:
//   - a cell that verticals cross over its whole height is a row of a table: each of its columns that holds
//     no print is a cell, and an empty row gives way to its columns ("1 | 2 | 3" printed over empty cells);
//   - a table's cell (a side drawn, or a cell beside it in its row) that holds print gives nothing more;
//   - any other cell holding print: in a row no taller than WRITING_PITCH_MAX whose text is a short label at
//     its left (a few words, not a sentence), the room after the label is a cell; in a taller cell whose text
//     leaves a line's height free above its lower rule, and which is no table's top, that rule is a line to
//     write on;
//   - any other empty cell no taller than WRITING_PITCH_MAX is the space above a writing line (kind "line"),
//     and when no such space lies on top of it, its top line is a rule to write on too.
QVector<AnswerArea> areasAmongText(const QVector<AnswerArea>& drawn, const QVector<DrawnVertical>& verticals,
                                   const QVector<TextItem>& text);

} // namespace wn
