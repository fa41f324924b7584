#include "detect/ruled_text.h"

#include "detect/answer_areas.h"
#include "detect/score_areas.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// Cells whose edges lie this close share them.
constexpr double EDGE_TOL = 2, END_TOL = 4;
// Cells of one row this far apart, or closer, are neighbours (some tables leave a gutter between columns).
constexpr double COLUMN_GAP = 12;
// A label takes at most this share of its row, and the answer starts this far after it.
constexpr double LABEL_SHARE = 0.45, LABEL_GAP = 8;
constexpr int LABEL_WORDS = 3;

bool isCell(const AnswerArea& a) {
    return a.kind == QLatin1String("cell");
}

bool crosses(const DrawnVertical& v, const AnswerArea& cell) {
    return v.x > cell.x + EDGE_TOL && v.x < cell.x + cell.w - EDGE_TOL &&
           verticalAt({v}, v.x, cell.y, cell.y + cell.h);
}

// A cell crossed by verticals, as its columns; none when nothing crosses it. Slivers between doubled
// borders are no columns.
QVector<AnswerArea> columnsOf(const AnswerArea& cell, const QVector<DrawnVertical>& verticals) {
    QVector<double> cuts = {cell.x, cell.x + cell.w};
    for (const DrawnVertical& v : verticals)
        if (crosses(v, cell)) cuts.append(v.x);
    if (cuts.size() == 2) return {};
    std::sort(cuts.begin(), cuts.end());
    QVector<AnswerArea> columns;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i)
        if (cuts[i + 1] - cuts[i] >= MIN_COLUMN_W)
            columns.append(candidateArea(cuts[i], cell.y, cuts[i + 1] - cuts[i], cell.h, "cell"));
    return columns;
}

bool sideDrawn(const AnswerArea& cell, const QVector<DrawnVertical>& verticals) {
    return verticalAt(verticals, cell.x, cell.y, cell.y + cell.h) ||
           verticalAt(verticals, cell.x + cell.w, cell.y, cell.y + cell.h);
}

// Whether the cell is one of a table's: a side drawn, or another cell beside it in the same row.
bool inTable(const AnswerArea& cell, const QVector<AnswerArea>& cells,
             const QVector<DrawnVertical>& verticals) {
    return sideDrawn(cell, verticals) || std::any_of(cells.begin(), cells.end(), [&](const AnswerArea& o) {
               return isCell(o) && std::abs(o.y - cell.y) <= EDGE_TOL && std::abs(o.h - cell.h) <= EDGE_TOL &&
                      (std::abs(o.x - (cell.x + cell.w)) <= COLUMN_GAP ||
                       std::abs(o.x + o.w - cell.x) <= COLUMN_GAP);
           });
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

// Whether the rule under `cell` is the top of a table: a cell below it (the row, or one of its columns) holds
// print or has sides drawn.
bool tableBelow(const AnswerArea& cell, const QVector<AnswerArea>& cells,
                const QVector<DrawnVertical>& verticals, const QVector<TextItem>& text) {
    return std::any_of(cells.begin(), cells.end(), [&](const AnswerArea& o) {
        return isCell(o) && std::abs(o.y + o.h - cell.y) <= EDGE_TOL && o.x >= cell.x - END_TOL &&
               o.x + o.w <= cell.x + cell.w + END_TOL && (holdsText(o, text) || sideDrawn(o, verticals));
    });
}

// A row holding printed text outside any table: the room a student writes in is beside a label printed at its
// left ("Solid", "Nama"), or on its lower rule below a question printed in its upper part.
void roomBesideOrBelow(const AnswerArea& cell, const QVector<AnswerArea>& cells,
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
    } else if (printed.bottom - cell.y >= BLANK_HEIGHT && !tableBelow(cell, cells, verticals, text)) {
        // (A table's top edge is no line to write on.)
        takeArea(out, candidateArea(cell.x, cell.y, cell.w, BLANK_HEIGHT, "rule"));
    }
}

// Whether an empty cell sits on top of this one: then its top line is the lower edge of that cell.
bool emptyCellOnTop(const AnswerArea& cell, const QVector<AnswerArea>& cells, const QVector<TextItem>& text) {
    return std::any_of(cells.begin(), cells.end(), [&](const AnswerArea& o) {
        return isCell(o) && std::abs(o.y - (cell.y + cell.h)) <= EDGE_TOL &&
               std::abs(o.x - cell.x) <= END_TOL && std::abs(o.w - cell.w) <= END_TOL && !holdsText(o, text);
    });
}

} // namespace

QVector<AnswerArea> areasAmongText(const QVector<AnswerArea>& drawn, const QVector<DrawnVertical>& verticals,
                                   const QVector<TextItem>& text) {
    QVector<AnswerArea> cells;
    for (const AnswerArea& area : drawn) {
        const QVector<AnswerArea> columns = isCell(area) ? columnsOf(area, verticals) : QVector<AnswerArea>{};
        // An empty row gives way to its columns; a row with print stays, to be scored as such.
        if (columns.isEmpty() || holdsText(area, text)) takeArea(cells, area);
        for (const AnswerArea& column : columns)
            if (!holdsText(column, text)) takeArea(cells, column);
    }
    QVector<AnswerArea> out = cells;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const AnswerArea& cell = cells[i];
        if (!isCell(cell) || inTable(cell, cells, verticals)) continue;
        if (holdsText(cell, text)) {
            roomBesideOrBelow(cell, cells, verticals, text, out);
        } else if (cell.h <= WRITING_PITCH_MAX) {
            out[i].kind = QStringLiteral("line");
            if (!emptyCellOnTop(cell, cells, text))
                takeArea(out, candidateArea(cell.x, cell.y + cell.h, cell.w, BLANK_HEIGHT, "rule"));
        }
    }
    return out;
}

} // namespace wn
