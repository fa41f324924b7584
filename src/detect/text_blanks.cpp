#include "detect/text_blanks.h"

#include "detect/answer_areas.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// Runs on one baseline (within this) whose ends are this many font sizes apart continue each other.
constexpr double SAME_BASELINE = 1, CONTINUE_GAP_EM = 0.6;

struct Run {
    qsizetype line, from, last; // the run's first and last fill character in its line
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

// Whether a line runs left to right along the page: only those hold blanks; turned text is left whole.
bool upright(const TextLine& line) {
    const TextChar& first = line.chars.first();
    const TextChar& last = line.chars.last();
    return std::abs(last.origin.y() - first.origin.y()) <= SAME_BASELINE && rightOf(last) >= first.origin.x();
}

// The runs of fill characters in one line (spaces allowed between them: ". . . .").
void runsOf(const TextLine& line, qsizetype index, QVector<Run>& runs) {
    const QVector<TextChar>& chars = line.chars;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (!isFill(chars[i])) continue;
        qsizetype last = i;
        int fills = 0;
        for (qsizetype end = i; end < chars.size() && (isFill(chars[end]) || isSpace(chars[end])); ++end)
            if (isFill(chars[end])) {
                fills += fillCount(chars[end].text);
                last = end;
            }
        runs.append({index, i, last, leftOf(chars[i]), rightOf(chars[last]), chars[i].origin.y(), chars[i].size,
                     fills});
        i = last;
    }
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
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!lines[i].chars.isEmpty() && upright(lines[i])) runsOf(lines[i], i, runs);
    // Runs that continue each other on one baseline join, left to right; the joined ones long enough are
    // blanks, and their characters are cut out of the text.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.baseline != b.baseline ? a.baseline < b.baseline : a.x1 < b.x1;
    });
    QVector<QVector<const Run*>> cuts(lines.size());
    for (qsizetype i = 0; i < runs.size();) {
        Run joined = runs[i];
        qsizetype end = i + 1;
        for (; end < runs.size(); ++end) {
            const Run& r = runs[end];
            if (std::abs(r.baseline - joined.baseline) > SAME_BASELINE || r.x1 < joined.x1 ||
                r.x1 - joined.x2 > CONTINUE_GAP_EM * std::max(r.size, joined.size))
                break;
            joined.x2 = std::max(joined.x2, r.x2);
            joined.fills += r.fills;
        }
        if (joined.fills >= MIN_FILL_CHARS && joined.x2 - joined.x1 >= MIN_FILL_WIDTH) {
            out.blanks.append(
                candidateArea(joined.x1, joined.baseline, joined.x2 - joined.x1, BLANK_HEIGHT, "rule"));
            for (qsizetype k = i; k < end; ++k)
                cuts[runs[k].line].append(&runs[k]);
        }
        i = end;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        std::sort(cuts[i].begin(), cuts[i].end(), [](const Run* a, const Run* b) { return a->from < b->from; });
        qsizetype from = 0;
        for (const Run* r : cuts[i]) {
            appendPiece(lines[i], from, r->from, out.words);
            from = r->last + 1;
        }
        appendPiece(lines[i], from, lines[i].chars.size(), out.words);
    }
    return out;
}

} // namespace wn
