#include "detect/ruled_text.h"

#include "detect/answer_areas.h"
#include "detect/score_areas.h"

#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// Cells whose edges lie this close share them.
constexpr double EDGE_TOL = 2, END_TOL = 4;

AnswerArea areaAt(double x, double y, double w, double h, const char* kind) {
    AnswerArea a;
    a.x = x;
    a.y = y;
    a.w = w;
    a.h = h;
    a.kind = QString::fromLatin1(kind);
    return a;
}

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
        const AnswerArea column = areaAt(cuts[i], cell.y, cuts[i + 1] - cuts[i], cell.h, "cell");
        if (!holdsText(column, text)) takeArea(out, column);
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
            emptyColumns(cell, verticals, text, out);
        } else if (cell.h <= WRITING_PITCH_MAX && !verticalAt(verticals, cell.x, cell.y, cell.y + cell.h) &&
                   !verticalAt(verticals, cell.x + cell.w, cell.y, cell.y + cell.h) && !emptyCellOnTop(cell, drawn, text)) {
            takeArea(out, areaAt(cell.x, cell.y + cell.h, cell.w, BLANK_HEIGHT, "rule"));
        }
    }
    return out;
}

} // namespace wn
