#pragma once
// An answer's text laid out as the finished PDF sets it, with what editing needs on top: where the caret
// stands for any position in the text, and which position lies nearest a point. Positions are indexes into
// the answer's text (UTF-16 units); x and y are points from the answer's top-left corner, y downward.
#include "export/answer_layout.h"
#include "pdfio/pdf_font.h"

#include <QPointF>

namespace wn {

class AnswerLines {
  public:
    AnswerLines() = default;
    AnswerLines(const QString& text, const PdfFont& face, double size, double width);

    const QVector<AnswerLine>& lines() const { return lines_; }
    const GlyphRun& run(qsizetype line) const { return runs_[line]; }
    double size() const { return size_; }
    // The height of the text, in points (one line when empty).
    double height() const { return answerHeight(size_, lines_.size()); }

    // The line a position shows on: the last line starting at or before it.
    qsizetype lineOf(int position) const;
    // The caret's x for a position: on its line, after the characters before it.
    double caretX(int position) const;
    // The top of a line's box (baselines sit one size below the top of the first).
    double lineTop(qsizetype line) const { return ANSWER_LINE_PITCH * size_ * double(line); }
    // The position nearest `x` on `line`.
    int positionAt(qsizetype line, double x) const;
    // The position nearest a point.
    int positionAt(QPointF at) const;

  private:
    // For each position of a line (start to start + length), the index into its drawn text.
    QVector<int> drawnIndexes(qsizetype line) const;

    QString text_;
    QVector<AnswerLine> lines_;
    QVector<GlyphRun> runs_;
    double size_ = 11;
};

} // namespace wn
