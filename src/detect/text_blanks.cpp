#include "detect/text_blanks.h"

#include "detect/answer_areas.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// Runs on one baseline (within this) whose ends are this many font sizes apart continue each other.
constexpr double SAME_BASELINE = 1, CONTINUE_GAP_EM = 0.6;

struct Run {
    double x1, x2, baseline, size;
    int fills; // how many dots an ellipsis is worth, one for any other fill character
};

double leftOf(const TextChar& c) {
    return std::min(c.quad.at(0).x(), c.quad.at(3).x());
}

double rightOf(const TextChar& c) {
    return std::max(c.quad.at(1).x(), c.quad.at(2).x());
}

int fillCount(const QString& text) {
    return text == QStringLiteral("\u2026") ? 3 : text == QStringLiteral("\u2025") ? 2 : 1;
}

bool isFill(const TextChar& c) {
    return c.text.size() == 1 && isFillChar(c.text.at(0));
}

bool isSpace(const TextChar& c) {
    return c.text.trimmed().isEmpty();
}

// The piece of a line from `from` to `to` (exclusive) as a text item, unless it is only spaces.
void appendPiece(const TextLine& line, qsizetype from, qsizetype to, QVector<TextItem>& out) {
    while (from < to && isSpace(line.chars[from]))
        ++from;
    while (to > from && isSpace(line.chars[to - 1]))
        --to;
    if (from >= to) return;
    TextItem item;
    for (qsizetype i = from; i < to; ++i)
        item.str += line.chars[i].text;
    const TextChar& first = line.chars[from];
    item.transform = {first.size, 0, 0, first.size, first.origin.x(), first.origin.y()};
    item.width = std::max(0.0, rightOf(line.chars[to - 1]) - first.origin.x());
    item.height = first.size;
    out.append(item);
}

// Splits one upright line into runs of fill characters (spaces allowed between them: ". . . .") and the
// printed pieces around them.
void splitLine(const TextLine& line, QVector<Run>& runs, QVector<TextItem>& words) {
    const QVector<TextChar>& chars = line.chars;
    qsizetype pieceFrom = 0;
    for (qsizetype i = 0; i < chars.size();) {
        if (!isFill(chars[i])) {
            ++i;
            continue;
        }
        qsizetype end = i, last = i;
        int fills = 0;
        while (end < chars.size() && (isFill(chars[end]) || isSpace(chars[end]))) {
            if (isFill(chars[end])) {
                fills += fillCount(chars[end].text);
                last = end;
            }
            ++end;
        }
        appendPiece(line, pieceFrom, i, words);
        runs.append({leftOf(chars[i]), rightOf(chars[last]), chars[i].origin.y(), chars[i].size, fills});
        pieceFrom = last + 1;
        i = last + 1;
    }
    appendPiece(line, pieceFrom, chars.size(), words);
}

// Whether a line runs left to right along the page: only those are split; turned text is left whole.
bool upright(const TextLine& line) {
    const TextChar& first = line.chars.first();
    const TextChar& last = line.chars.last();
    return std::abs(last.origin.y() - first.origin.y()) <= SAME_BASELINE && rightOf(last) >= first.origin.x();
}

} // namespace

bool isFillChar(QChar c) {
    switch (c.unicode()) {
    case u'_':
    case u'.':
    case u'\u2024': // one dot leader
    case u'\u2025': // two dot leader
    case u'\u2026': // ellipsis
    case u'\uFF3F': // fullwidth low line
        return true;
    default:
        return false;
    }
}

PrintedText splitFillRuns(const QVector<TextLine>& lines) {
    PrintedText out;
    QVector<Run> runs;
    for (const TextLine& line : lines) {
        if (line.chars.isEmpty()) continue;
        if (upright(line))
            splitLine(line, runs, out.words);
        else
            appendPiece(line, 0, line.chars.size(), out.words);
    }
    // Join runs that continue each other on one baseline, left to right.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.baseline != b.baseline ? a.baseline < b.baseline : a.x1 < b.x1;
    });
    QVector<Run> joined;
    for (const Run& r : runs) {
        if (!joined.isEmpty()) {
            Run& prev = joined.last();
            if (std::abs(r.baseline - prev.baseline) <= SAME_BASELINE && r.x1 >= prev.x1 &&
                r.x1 - prev.x2 <= CONTINUE_GAP_EM * std::max(r.size, prev.size)) {
                prev.x2 = std::max(prev.x2, r.x2);
                prev.fills += r.fills;
                continue;
            }
        }
        joined.append(r);
    }
    for (const Run& r : joined) {
        if (r.fills < MIN_FILL_CHARS || r.x2 - r.x1 < MIN_FILL_WIDTH) continue;
        AnswerArea blank;
        blank.x = r.x1;
        blank.y = r.baseline;
        blank.w = r.x2 - r.x1;
        blank.h = BLANK_HEIGHT;
        blank.kind = QStringLiteral("rule");
        out.blanks.append(blank);
    }
    return out;
}

} // namespace wn
