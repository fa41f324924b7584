#pragma once
// How a typed answer lies in its box: which characters go on each line and where each line sits. The screen
// and the finished PDF both set answers through this, with the same face, so the lines a student sees are the
// lines the PDF draws.
#include "pdfio/pdf_font.h"

#include <QString>
#include <algorithm>
#include <QVector>

namespace wn {

// The width of an answer placed freely on the page, and the width a missing or collapsed one (8 points or
// less) is set at.
inline constexpr double FREE_BOX_WIDTH = 230;
inline double answerWidth(double w) {
    return w > 8 ? w : FREE_BOX_WIDTH;
}
// The text starts this many points right of the box's left edge.
inline constexpr double ANSWER_INSET = 2;
// Lines are this many sizes apart; the first baseline lies one size below the box's top.
inline constexpr double ANSWER_LINE_PITCH = 1.25;

// One line of an answer: the characters of the answer it shows (`start`, `length` in UTF-16 units) and the
// text drawn (its words joined by single spaces).
struct AnswerLine {
    int start = 0, length = 0;
    QString text;
};

// The lines of `text` no wider than `maxWidth` in `face` at `size`. Each line break starts a paragraph; an
// empty or blank paragraph gives an empty line. A paragraph holding CJK text breaks between any two
// characters, any other between words (runs of white space become single spaces). A line always takes its
// first word or character, so an over-long one stands alone rather than being cut.
QVector<AnswerLine> wrapAnswer(const QString& text, const PdfFont& face, double size, double maxWidth);

// The baseline of line `line` (from 0), in points below the box's top.
inline double answerBaseline(double size, qsizetype line) {
    return size + ANSWER_LINE_PITCH * size * double(line);
}
// The height of `lines` lines of text, in points.
inline double answerHeight(double size, qsizetype lines) {
    return ANSWER_LINE_PITCH * size * double(std::max<qsizetype>(lines, 1));
}

// The thickness of an answer's underline and strike-through, and their heights above the baseline (points,
// negative below it): underline first, then strike-through, each only when set.
inline double textRuleWidth(double size) {
    return std::max(0.5, 0.06 * size);
}
QVector<double> textRules(bool underline, bool strike, double size);

} // namespace wn
