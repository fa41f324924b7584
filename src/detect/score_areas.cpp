#include "detect/score_areas.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// Points for each signal.
constexpr double TEXT_INSIDE = -4, EMPTY = 3;
constexpr double ENDS_IN_QUESTION_MARK = 3, NUMBERED = 2, IMPERATIVE = 2;
constexpr double LABEL_LEFT = 2, SIBLINGS = 2, WRITING_STRIP = 1, NESTED = -3;

// A word without a height is given this many points.
constexpr double DEFAULT_WORD_HEIGHT = 10;
// How far sideways of an area its prompt may reach and still be its prompt.
constexpr double QUESTION_SIDE_PT = 50;
// How far a label may run into the area it names.
constexpr double LABEL_OVERRUN_PT = 4;
// Candidates this close in width form a row of blanks or a set of ruled lines.
constexpr double SIBLING_WIDTH_TOL = 8;
// A writing strip is long and low.
constexpr double STRIP_ASPECT = 3, STRIP_MAX_H = 30;
// A box holding this much of another, larger both ways, is a bank of smaller cells.
constexpr double NESTED_FRACTION = 0.9;
// A label printed in a box's top-left corner ("Working:", "Jawapan:") starts and tops out this close to the
// corner, and has at most this many words.
constexpr double CORNER_PT = 12;
constexpr qsizetype CORNER_LABEL_WORDS = 3;
// How far below its baseline a word's glyphs reach, as a share of its height.
constexpr double DESCENT = 0.25;

struct Box {
    double x1, y1, x2, y2;
    double area() const { return (x2 - x1) * (y2 - y1); }
};

struct Word {
    QString text;
    Box box; // y1 the baseline
};

Box itemBox(const TextItem& item) {
    const double x = item.transform[4], y = item.transform[5];
    const double height = item.height > 0 ? item.height : DEFAULT_WORD_HEIGHT;
    return {x, y, x + std::max(0.0, item.width), y + height};
}

QVector<Word> wordsOf(const QVector<TextItem>& text) {
    QVector<Word> words;
    for (const TextItem& item : text)
        if (!item.str.trimmed().isEmpty()) words.append({item.str, itemBox(item)});
    // Reading order: highest baseline first, then left to right.
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
        return a.box.y1 != b.box.y1 ? a.box.y1 > b.box.y1 : a.box.x1 < b.box.x1;
    });
    return words;
}

Box boxOf(const AnswerArea& a) {
    return {a.x, a.y, a.x + a.w, a.y + a.h};
}

// The shared area of two boxes as a fraction of the smaller one.
double overlapFraction(const Box& a, const Box& b) {
    const double w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
    const double h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
    const double smaller = std::min(a.area(), b.area());
    if (w <= 0 || h <= 0 || smaller <= 0) return 0;
    return w * h / smaller;
}

// The prompt printed just above an area, in reading order.
QString questionAbove(const Box& box, const QVector<Word>& words) {
    QStringList parts;
    for (const Word& w : words)
        if (w.box.y1 >= box.y2 && w.box.y1 <= box.y2 + QUESTION_ABOVE_PT &&
            w.box.x2 > box.x1 - QUESTION_SIDE_PT && w.box.x1 < box.x2 + QUESTION_SIDE_PT)
            parts.append(w.text);
    return parts.join(QLatin1Char(' ')).trimmed();
}

double questionPoints(const QString& prompt) {
    static const QRegularExpression numbered(QStringLiteral("^\\(?(\\d+[.)]|[A-Za-z][.)])"));
    static const QRegularExpression imperative(QStringLiteral("^(%1)\\b").arg(IMPERATIVE_VERBS.join('|')),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::UseUnicodePropertiesOption);
    if (prompt.endsWith(QLatin1Char('?'))) return ENDS_IN_QUESTION_MARK;
    if (numbered.match(prompt).hasMatch()) return NUMBERED;
    if (imperative.match(prompt).hasMatch()) return IMPERATIVE;
    return 0;
}

bool endsInColon(const QString& text) {
    return text.trimmed().endsWith(QLatin1Char(':'));
}

// An inline label ending in a colon, level with the area and just left of it ("Name: ____").
bool labelLeft(const Box& box, const QVector<Word>& words) {
    return std::any_of(words.begin(), words.end(), [&](const Word& w) {
        return endsInColon(w.text) && w.box.y1 < box.y2 && w.box.y2 > box.y1 &&
               w.box.x2 <= box.x1 + LABEL_OVERRUN_PT && box.x1 - w.box.x2 < LABEL_LEFT_MAX_PT;
    });
}

// A short label ending in a colon in the box's top-left corner names the box rather than filling it.
bool cornerLabel(const Word& w, const Box& box) {
    return endsInColon(w.text) && w.box.x1 >= box.x1 && w.box.x1 - box.x1 <= CORNER_PT &&
           w.box.y2 <= box.y2 + 1 && box.y2 - w.box.y2 <= CORNER_PT &&
           w.text.simplified().count(QLatin1Char(' ')) < CORNER_LABEL_WORDS;
}

// The extent of a corner label, down to its glyphs' lowest reach, as the area records it.
QRectF labelExtent(const Box& label) {
    const double descent = DESCENT * (label.y2 - label.y1);
    return {label.x1, label.y1 - descent, label.x2 - label.x1, label.y2 - label.y1 + descent};
}

struct Scored {
    double points = 0;
    bool printInside = false; // printed text inside, other than a corner label
    QRectF label;
};

Scored score(qsizetype i, const QVector<AnswerArea>& areas, const QVector<Word>& words) {
    const AnswerArea& a = areas[i];
    const Box box = boxOf(a);
    Scored out;
    double& points = out.points;

    for (const Word& w : words) {
        if (overlapFraction(w.box, box) < OVERLAP_FRACTION) continue;
        if (cornerLabel(w, box))
            out.label = out.label.united(labelExtent(w.box));
        else
            out.printInside = true;
    }
    points += out.printInside ? TEXT_INSIDE : EMPTY;
    points += questionPoints(questionAbove(box, words));
    if (!out.label.isEmpty() || labelLeft(box, words)) points += LABEL_LEFT;

    bool sibling = false, nested = false;
    for (qsizetype j = 0; j < areas.size(); ++j) {
        if (j == i) continue;
        const AnswerArea& b = areas[j];
        sibling = sibling || std::abs(b.w - a.w) <= SIBLING_WIDTH_TOL;
        nested = nested || (b.w > a.w && b.h > a.h && overlapFraction(box, boxOf(b)) >= NESTED_FRACTION);
    }
    if (sibling) points += SIBLINGS;
    if (a.w > STRIP_ASPECT * a.h && a.h < STRIP_MAX_H) points += WRITING_STRIP;
    if (nested) points += NESTED;
    return out;
}

QString tierFor(const Scored& scored, const AnswerArea& area) {
    // A table's cell with print in it (a label, a heading, a given example) is never a place to write.
    if (scored.printInside && area.kind == QLatin1String("cell")) return QStringLiteral("ignored");
    if (scored.points >= AUTO_SCORE) return QStringLiteral("auto");
    if (scored.points >= SUGGESTED_SCORE) return QStringLiteral("suggested");
    return QStringLiteral("ignored");
}

} // namespace

bool holdsText(const AnswerArea& area, const QVector<TextItem>& text) {
    const Box box = boxOf(area);
    return std::any_of(text.begin(), text.end(), [&](const TextItem& item) {
        return !item.str.trimmed().isEmpty() && overlapFraction(itemBox(item), box) >= OVERLAP_FRACTION;
    });
}

QVector<AnswerArea> scoreAreas(QVector<AnswerArea> candidates, const QVector<TextItem>& text) {
    const QVector<Word> words = wordsOf(text);
    QVector<Scored> scores;
    for (qsizetype i = 0; i < candidates.size(); ++i)
        scores.append(score(i, candidates, words));
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        candidates[i].score = scores[i].points;
        candidates[i].tier = tierFor(scores[i], candidates[i]);
        candidates[i].label = scores[i].label;
    }
    return candidates;
}

} // namespace wn
