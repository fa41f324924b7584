#include "editor/answer_lines.h"

#include <cmath>

namespace wn {

AnswerLines::AnswerLines(const QString& text, const PdfFont& face, double size, double width)
    : text_(text), lines_(wrapAnswer(text, face, size, width)), size_(size) {
    runs_.reserve(lines_.size());
    for (const AnswerLine& line : lines_)
        runs_.append(face.glyphRun(line.text, size));
}

qsizetype AnswerLines::lineOf(int position) const {
    qsizetype found = 0;
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (lines_[i].start <= position) found = i;
    return found;
}

QVector<int> AnswerLines::drawnIndexes(qsizetype index) const {
    const AnswerLine& line = lines_[index];
    QVector<int> out(line.length + 1);
    if (line.text.size() == line.length) {
        // Drawn as typed (a CJK line, or words with single spaces).
        for (int i = 0; i <= line.length; ++i)
            out[i] = i;
        return out;
    }
    // Runs of white space are drawn as one space.
    int drawn = 0;
    for (int i = 0; i < line.length; ++i) {
        out[i] = drawn;
        const bool space = text_[line.start + i].isSpace();
        if (!space || !text_[line.start + i - 1].isSpace()) ++drawn;
    }
    out[line.length] = drawn;
    return out;
}

double AnswerLines::caretX(int position) const {
    if (lines_.isEmpty()) return ANSWER_INSET;
    const qsizetype index = lineOf(position);
    const AnswerLine& line = lines_[index];
    const GlyphRun& run = runs_[index];
    const int within = std::clamp(position - line.start, 0, line.length);
    const int drawn = drawnIndexes(index)[within];
    // The pen position of the first glyph from that character on, else the line's end.
    for (qsizetype g = 0; g < run.from.size(); ++g)
        if (run.from[g] >= drawn) return ANSWER_INSET + run.x[g];
    return ANSWER_INSET + run.width;
}

int AnswerLines::positionAt(qsizetype index, double x) const {
    const AnswerLine& line = lines_[index];
    int best = line.start;
    double bestDistance = HUGE_VAL;
    for (int p = line.start; p <= line.start + line.length; ++p) {
        // A caret never stands between the two halves of a surrogate pair.
        if (p > 0 && p < text_.size() && text_[p].isLowSurrogate()) continue;
        const double distance = std::abs(caretX(p) - x);
        if (distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

int AnswerLines::positionAt(QPointF at) const {
    if (lines_.isEmpty()) return 0;
    const double pitch = ANSWER_LINE_PITCH * size_;
    const qsizetype line = std::clamp<qsizetype>(qsizetype(std::floor(at.y() / pitch)), 0, lines_.size() - 1);
    return positionAt(line, at.x());
}

} // namespace wn
