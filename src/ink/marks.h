#pragma once
// Highlights and underlines laid over a page's printed words: finding the one under a point, and laying a
// new one so that marking the same words again replaces rather than stacks (highlights multiply, so two on
// the same words would darken them) while an underline and a highlight on the same words both stay.
#include "model/page.h"

#include <QStringList>

namespace wn {

inline const QString MARK_HIGHLIGHT = QStringLiteral("highlight");
inline const QString MARK_UNDERLINE = QStringLiteral("underline");
// The marker's colours, yellow first.
inline const QStringList MARK_COLOURS{QStringLiteral("#ffe066"), QStringLiteral("#7ee081"),
                                      QStringLiteral("#7ec8f2"), QStringLiteral("#f7a8c8")};
inline constexpr double MARK_ALPHA = 0.45; // marker strokes on pages without text

// Whether some pair of rectangles, one from each set, shares more than 0.4 of the smaller one's area.
bool marksOverlap(const QVector<RectF>& a, const QVector<RectF>& b);

// The place in `objects` of the topmost (last) mark with a rectangle that, widened by `spare` points on every
// side, holds `at`; -1 when none does.
qsizetype markAt(const QVector<PageObject>& objects, PointF at, double spare);

// Adds a mark of `kind` and `colour` over `rects`, above everything on the page, after removing the marks of
// the same kind that it overlaps. Returns the new mark's id.
QString layMark(Page& page, const QString& kind, const QString& colour, const QVector<RectF>& rects);

} // namespace wn
