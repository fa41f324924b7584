#pragma once
// Where the keyboard moves the focus in an open list. Only enabled items can take it; group headings and
// disabled options are passed over.
#include <QStringList>
#include <QVector>

namespace wn {

// The next enabled item after `from` in direction `step` (+1 down, -1 up); `from` itself at the ends (no
// wrap). With `from` at -1, the first enabled item going down, the last going up.
int stepEnabled(const QVector<bool>& enabled, int from, int step);
// The first or last enabled item, or -1.
int firstEnabled(const QVector<bool>& enabled);
int lastEnabled(const QVector<bool>& enabled);
// Type-ahead: the next enabled item after `from` whose text starts with `c` (letter case ignored), else the
// first such item from the top; -1 when none does.
int typeAheadTarget(const QStringList& texts, const QVector<bool>& enabled, int from, QChar c);

} // namespace wn
