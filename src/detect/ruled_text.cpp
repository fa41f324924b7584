#include "detect/ruled_text.h"

#include "detect/answer_areas.h"
#include "detect/score_areas.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// Cells whose edges lie this close share them.
constexpr double EDGE_TOL = 2, END_TOL = 4;
// A label takes at most this share of its row, and the answer starts this far after it.
constexpr double LABEL_SHARE = 0.45, LABEL_GAP = 8;
constexpr int LABEL_WORDS = 3;

// The empty columns of a row cell that holds text, split at the verticals that cross it.
void emptyColumns(const AnswerArea& cell, const QVector<DrawnVertical>& verticals, const QVector<TextItem>& text,
                  QVector<AnswerArea>& out) {
    QVector<double> cuts = {cell.x};
    for (const DrawnVertical& v : verticals)
        if (v.x > cell.x + MIN_COLUMN_W && v.x < cell.x + cell.w - MIN_COLUMN_W &&
            verticalAt({v}, v.x, cell.y, cell.y + cell.h))
            cuts.append(v.x);
    if (cuts.size() < 2) return;
    cuts.append(cell.x + cell.w);
    std::sort(cuts.begin(), cuts.end());
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] < MIN_COLUMN_W) continue;
        const AnswerArea column = candidateArea(cuts[i], cell.y, cuts[i + 1] - cuts[i], cell.h, "cell");
        if (!holdsText(column, text)) takeArea(out, column);
    }
}

// The printed extent inside a cell: the right end of its text and the lowest reach of its glyphs.
struct Printed {
    double right = -1e9, bottom = 1e9;
    QString words;
};
Printed printedIn(const AnswerArea& cell, const QVector<TextItem>& text) {
    Printed p;
    for (const TextItem& item : text) {
        if (item.str.trimmed().isEmpty()) continue;
        const double x = item.transform[4], y = item.transform[5];
        const double middle = y + 0.3 * item.height;
        if (x + item.width / 2 < cell.x || x + item.width / 2 > cell.x + cell.w || middle < cell.y ||
            middle > cell.y + cell.h)
            continue;
        p.right = std::max(p.right, x + item.width);
        p.bottom = std::min(p.bottom, y - 0.25 * item.height);
        p.words += item.str + QLatin1Char(' ');
    }
    return p;
}

// A row holding printed text but no vertical that splits it: the room a student writes in is beside a label
// printed at its left ("Solid", "Nama"), or on its lower rule below a question printed in its upper part.
// Whether the rule under `cell` is the top of a table: the cell below it holds print or has sides drawn.
bool tableBelow(const AnswerArea& cell, const QVector<AnswerArea>& drawn, const QVector<DrawnVertical>& verticals,
                const QVector<TextItem>& text) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const AnswerArea& o) {
        return o.kind == QLatin1String("cell") && std::abs(o.y + o.h - cell.y) <= EDGE_TOL &&
               std::abs(o.x - cell.x) <= END_TOL && std::abs(o.w - cell.w) <= END_TOL &&
               (holdsText(o, text) || verticalAt(verticals, o.x, o.y, o.y + o.h) ||
                verticalAt(verticals, o.x + o.w, o.y, o.y + o.h));
    });
}

void roomBesideOrBelow(const AnswerArea& cell, const QVector<AnswerArea>& drawn,
                       const QVector<DrawnVertical>& verticals, const QVector<TextItem>& text,
                       QVector<AnswerArea>& out) {
    const Printed printed = printedIn(cell, text);
    const double room = cell.x + cell.w - (printed.right + LABEL_GAP);
    if (cell.h <= WRITING_PITCH_MAX) {
        // One line of a table: a label (a few words, not a sentence), and the room after it.
        const QString words = printed.words.simplified();
        const bool label = words.count(QLatin1Char(' ')) < LABEL_WORDS && !words.endsWith(QLatin1Char('.')) &&
                           !words.endsWith(QLatin1Char('?'));
        if (label && printed.right <= cell.x + LABEL_SHARE * cell.w && room >= 2 * MIN_COLUMN_W)
            takeArea(out, candidateArea(printed.right + LABEL_GAP, cell.y, room, cell.h, "cell"));
    } else if (printed.bottom - cell.y >= BLANK_HEIGHT && !verticalAt(verticals, cell.x, cell.y, cell.y + cell.h) &&
               !verticalAt(verticals, cell.x + cell.w, cell.y, cell.y + cell.h) &&
               !tableBelow(cell, drawn, verticals, text)) {
        // (With its sides drawn it is a box, written in as a whole; a table's top edge is no line to write on.)
        takeArea(out, candidateArea(cell.x, cell.y, cell.w, BLANK_HEIGHT, "rule"));
    }
}

// Whether an empty cell sits on top of this one: then its top line is the lower edge of that cell.
bool emptyCellOnTop(const AnswerArea& cell, const QVector<AnswerArea>& drawn, const QVector<TextItem>& text) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const AnswerArea& o) {
        return o.kind == QLatin1String("cell") && std::abs(o.y - (cell.y + cell.h)) <= EDGE_TOL &&
               std::abs(o.x - cell.x) <= END_TOL && std::abs(o.w - cell.w) <= END_TOL && !holdsText(o, text);
    });
}

} // namespace

QVector<AnswerArea> areasAmongText(const QVector<AnswerArea>& drawn, const QVector<DrawnVertical>& verticals,
                                   const QVector<TextItem>& text) {
    QVector<AnswerArea> out;
    for (const AnswerArea& cell : drawn) {
        if (cell.kind != QLatin1String("cell")) continue;
        if (holdsText(cell, text)) {
            const bool split = std::any_of(verticals.begin(), verticals.end(), [&](const DrawnVertical& v) {
                return v.x > cell.x + EDGE_TOL && v.x < cell.x + cell.w - EDGE_TOL &&
                       verticalAt({v}, v.x, cell.y, cell.y + cell.h);
            });
            if (split)
                emptyColumns(cell, verticals, text, out);
            else
                roomBesideOrBelow(cell, drawn, verticals, text, out);
        } else if (cell.h <= WRITING_PITCH_MAX && !verticalAt(verticals, cell.x, cell.y, cell.y + cell.h) &&
                   !verticalAt(verticals, cell.x + cell.w, cell.y, cell.y + cell.h) && !emptyCellOnTop(cell, drawn, text)) {
            takeArea(out, candidateArea(cell.x, cell.y + cell.h, cell.w, BLANK_HEIGHT, "rule"));
        }
    }
    return out;
}

} // namespace wn
