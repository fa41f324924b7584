#pragma once
// Answer places that the drawn rules show only when read with the printed text: the empty cells of a table
// row whose rules also span a printed label, and the top line of a block of writing lines.
#include "detect/drawn_shapes.h"
#include "model/answer_area.h"
#include "pdfio/text_item.h"

#include <QVector>

namespace wn {

// Rows at most this tall, with no sides drawn, are the spaces between writing lines.
constexpr double WRITING_PITCH_MAX = 40;
// A column narrower than this is a gutter, not a place to write.
constexpr double MIN_COLUMN_W = 30;

// Further candidates (no score or tier yet) from the drawn candidates `drawn`, the page's vertical borders and
// its printed text:
//   - a cell holding text whose row is divided by verticals that reach across its whole height gives each
//     column that holds no text as a cell ("Organelle | Function" with the first column printed);
//   - a cell holding text with no vertical across it: in a row no taller than WRITING_PITCH_MAX whose text is
//     a short label at its left (a few words, not a sentence), the room after the label is a cell; in a
//     taller cell without sides whose text leaves a line's height free above its lower rule, and which is
//     no table's top, that rule is a line to write on;
//   - an empty cell no taller than WRITING_PITCH_MAX, with no side drawn and no empty cell on top of it, is the
//     space under the top line of a block of writing lines: that line is a rule (the cells below it stand
//     for the lines below).
QVector<AnswerArea> areasAmongText(const QVector<AnswerArea>& drawn, const QVector<DrawnVertical>& verticals,
                                   const QVector<TextItem>& text);

} // namespace wn
