#pragma once
// Scores candidate answer areas against the page's printed text: geometry alone cannot tell an empty answer
// box from a bordered word bank. Every signal is a rule a teacher could read and agree or disagree with.
#include "model/answer_area.h"
#include "pdfio/text_item.h"

#include <QStringList>
#include <QVector>

namespace wn {

// How far above an area printed text counts as its prompt.
constexpr double QUESTION_ABOVE_PT = 40;
// How far left of an area an inline label ending in a colon may end.
constexpr double LABEL_LEFT_MAX_PT = 80;
// Shared area, as a fraction of the smaller box, at which printed text counts as inside an area.
constexpr double OVERLAP_FRACTION = 0.25;

// Words a prompt starts with when it asks for a written answer: English, then Bahasa Melayu.
inline const QStringList IMPERATIVE_VERBS = {
    QStringLiteral("explain"),   QStringLiteral("describe"),  QStringLiteral("state"),
    QStringLiteral("give"),      QStringLiteral("list"),      QStringLiteral("identify"),
    QStringLiteral("label"),     QStringLiteral("name"),      QStringLiteral("complete"),
    QStringLiteral("write"),     QStringLiteral("define"),    QStringLiteral("outline"),
    QStringLiteral("compare"),   QStringLiteral("calculate"), QStringLiteral("suggest"),
    QStringLiteral("terangkan"), QStringLiteral("nyatakan"),  QStringLiteral("huraikan"),
    QStringLiteral("senaraikan")};

// Score at or above which an area is offered ("auto"), or offered quietly ("suggested"); below, "ignored".
constexpr double AUTO_SCORE = 5;
constexpr double SUGGESTED_SCORE = 2;

// Whether printed text lies inside the box (`x`, `y` the bottom edge, `w`, `h`): some item shares at least
// OVERLAP_FRACTION of the smaller of the two.
bool holdsText(const AnswerArea& box, const QVector<TextItem>& text);

// The same candidates in the same order, each with `score` (from -7 to 11), `tier` and any corner `label`
// set. A table's cell holding print is "ignored" whatever its score.
QVector<AnswerArea> scoreAreas(QVector<AnswerArea> candidates, const QVector<TextItem>& text);

} // namespace wn
