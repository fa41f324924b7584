#include "detect/layout_blanks.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// The line height when the text lines report none.
constexpr double FALLBACK_LINE_HEIGHT = 24;
// Word spacing, in line heights, when no line has two words.
constexpr double FALLBACK_SPACE = 0.3;
// A blank must be wider than this many line heights.
constexpr double MIN_BLANK_W = 1.2;
// A printed rule is flatter than this and wider than that, in line heights.
constexpr double RULE_MAX_H = 0.45, RULE_MIN_W = 2;
// A gap inside a line is a blank when wider than this many word spaces and this many line heights.
constexpr double GAP_SPACES = 3.5, GAP_LINES = 1.5;
// Blanks closer than this many line heights vertically are on one line.
constexpr double SAME_LINE = 1.2;
// Blanks this many word spaces apart sideways are one blank.
constexpr double JOIN_SPACES = 2;
// A prompt ends short of the margin when the room left is more than this many spaces and line heights.
constexpr double TRAIL_SPACES = 4, TRAIL_LINES = 3;
// The right margin is the text lines' right edges at this percentile, so one over-long line does not count.
constexpr double MARGIN_PERCENTILE = 0.9;

bool isText(const RecognitionBox& box) {
    static const QRegularExpression letterOrDigit(QStringLiteral("[A-Za-z0-9]"));
    return letterOrDigit.match(box.text).hasMatch();
}

double median(QVector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The word boxes whose vertical centre lies on `line`, left to right.
QVector<RecognitionBox> wordsOn(const RecognitionBox& line, const QVector<RecognitionBox>& words) {
    QVector<RecognitionBox> on;
    for (const RecognitionBox& w : words) {
        const double centre = (w.top + w.bottom) / 2;
        if (isText(w) && centre >= line.top && centre <= line.bottom) on.append(w);
    }
    std::stable_sort(on.begin(), on.end(),
                     [](const RecognitionBox& a, const RecognitionBox& b) { return a.left < b.left; });
    return on;
}

// A prompt that asks for something: a numbered question, or a label ending in ":" or "=".
bool asksForAnswer(const QString& t) {
    static const QRegularExpression numbered(QStringLiteral("^\\s*\\d+\\s*[.)]"));
    if (t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char('?')) || t.endsWith(QLatin1Char('!')))
        return false;
    return numbered.match(t).hasMatch() || t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('='));
}

struct Metrics {
    double lineHeight; // median height of the text lines
    double space;      // median word spacing
    double margin;     // right margin
};

Metrics measure(const QVector<RecognitionBox>& textLines, const QVector<QVector<RecognitionBox>>& lineWords) {
    Metrics m{};
    QVector<double> heights, rights, gaps;
    for (const RecognitionBox& line : textLines) {
        heights.append(line.height());
        rights.append(line.right);
    }
    m.lineHeight = median(heights);
    if (m.lineHeight == 0) m.lineHeight = FALLBACK_LINE_HEIGHT;
    for (const QVector<RecognitionBox>& on : lineWords)
        for (qsizetype k = 1; k < on.size(); ++k)
            if (const double gap = on[k].left - on[k - 1].right; gap > 0) gaps.append(gap);
    m.space = gaps.isEmpty() ? m.lineHeight * FALLBACK_SPACE : median(gaps);
    std::sort(rights.begin(), rights.end());
    m.margin = rights[std::min(rights.size() - 1, qsizetype(std::floor(rights.size() * MARGIN_PERCENTILE)))];
    return m;
}

// Joins candidates on one line that touch once widened by two word spaces: one printed rule can be reported
// both as a flat line and as a wide gap.
QVector<LayoutBlank> merge(QVector<LayoutBlank> candidates, const Metrics& m) {
    std::stable_sort(candidates.begin(), candidates.end(), [](const LayoutBlank& a, const LayoutBlank& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    const double reach = m.space * JOIN_SPACES;
    QVector<LayoutBlank> merged;
    for (const LayoutBlank& c : candidates) {
        auto same = std::find_if(merged.begin(), merged.end(), [&](const LayoutBlank& b) {
            return std::abs(b.y - c.y) < m.lineHeight * SAME_LINE && c.x < b.x + b.w + reach &&
                   b.x < c.x + c.w + reach;
        });
        if (same == merged.end()) {
            merged.append(c);
            continue;
        }
        const double right = std::max(same->x + same->w, c.x + c.w);
        same->x = std::min(same->x, c.x);
        same->w = right - same->x;
    }
    return merged;
}

} // namespace

QJsonObject LayoutBlank::toJson() const {
    return {{"x", x}, {"y", y}, {"w", w}, {"h", h}, {"why", why}};
}

QVector<LayoutBlank> detectBlanksFromLayout(const QVector<RecognitionBox>& words,
                                            const QVector<RecognitionBox>& lines) {
    QVector<RecognitionBox> textLines;
    for (const RecognitionBox& line : lines)
        if (isText(line)) textLines.append(line);
    if (textLines.isEmpty()) return {};
    QVector<QVector<RecognitionBox>> lineWords;
    for (const RecognitionBox& line : textLines)
        lineWords.append(wordsOn(line, words));
    const Metrics m = measure(textLines, lineWords);
    const double minW = m.lineHeight * MIN_BLANK_W;

    QVector<LayoutBlank> candidates;
    const auto propose = [&](double x, double y, double w, const char* why) {
        if (w > minW) candidates.append({x, y, w, m.lineHeight, QLatin1String(why)});
    };
    // Printed rules: lines without a letter or digit, far flatter than text. The writing sits on the rule.
    for (const RecognitionBox& line : lines)
        if (!isText(line) && line.height() < m.lineHeight * RULE_MAX_H &&
            line.width() > m.lineHeight * RULE_MIN_W)
            propose(line.left, std::max(0.0, line.top - m.lineHeight), line.width(), "rule");
    // Wide gaps between neighbouring words.
    const double wideGap = std::max(m.space * GAP_SPACES, m.lineHeight * GAP_LINES);
    for (qsizetype i = 0; i < textLines.size(); ++i) {
        const QVector<RecognitionBox>& on = lineWords[i];
        for (qsizetype k = 1; k < on.size(); ++k)
            if (const double gap = on[k].left - on[k - 1].right; gap > wideGap)
                propose(on[k - 1].right, textLines[i].top, gap, "gap");
    }
    QVector<LayoutBlank> blanks = merge(candidates, m);

    // Prompts that stop well short of the margin, unless a blank already covers the room after them.
    for (const RecognitionBox& line : textLines) {
        if (!asksForAnswer(line.text.trimmed())) continue;
        const double start = line.right + m.space;
        const bool covered = std::any_of(blanks.begin(), blanks.end(), [&](const LayoutBlank& b) {
            return std::abs(b.y - line.top) < m.lineHeight * SAME_LINE && b.x + b.w > start;
        });
        if (covered) continue;
        const double slack = m.margin - line.right;
        if (slack > std::max(m.space * TRAIL_SPACES, m.lineHeight * TRAIL_LINES) && slack - m.space > minW)
            blanks.append({start, line.top, slack - m.space, m.lineHeight, QStringLiteral("trail")});
    }
    return blanks.mid(0, MAX_LAYOUT_BLANKS);
}

} // namespace wn
