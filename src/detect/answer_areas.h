#pragma once
// Candidate answer areas recovered from the shapes a page draws: bordered boxes, table cells between pairs of
// rules, and lone fill-in-the-blank rules.
#include "model/answer_area.h"
#include "pdfio/content_ops.h"

#include <QVector>

namespace wn {

// The height given to a lone fill-in-the-blank rule; the answer sits on the rule.
constexpr double BLANK_HEIGHT = 15;

// Candidates (`x`, `y` the bottom edge, `w`, `h`; no score or tier yet) in page space, from the page's
// drawing operators as PdfDocument::operators gives them: embedded forms and annotation appearances count as
// drawn on the page, under their own matrices. No two candidates lie within 3 points of each other on every
// side.
QVector<AnswerArea> detectAnswerAreas(const QVector<PdfOperator>& ops);

} // namespace wn
