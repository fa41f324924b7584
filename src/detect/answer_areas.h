#pragma once
// Candidate answer areas recovered from the shapes a page draws: bordered boxes, table cells between pairs of
// rules, boxes framed by two rules and two verticals, and lone fill-in-the-blank rules.
#include "detect/drawn_shapes.h"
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
// The same from shapes already replayed.
QVector<AnswerArea> areasFromShapes(DrawnShapes shapes);

// Appends `area` unless one in `areas` is the same within 3 points on every side (one area drawn twice, or
// found twice).
void takeArea(QVector<AnswerArea>& areas, const AnswerArea& area);
// A candidate (no score or tier yet) of `kind` ("box", "cell" or "rule").
AnswerArea candidateArea(double x, double y, double w, double h, const char* kind);

// Whether a drawn vertical stands at `x` over the whole height from `y1` to `y2`: the side of a table cell
// or of a box.
bool verticalAt(const QVector<DrawnVertical>& verticals, double x, double y1, double y2);

} // namespace wn
