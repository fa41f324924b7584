/*
 * Searches over list positions, with no widgets involved.
 */
#include "dropdown/menu_keys.h"

namespace wn {

int firstEnabled(const QVector<bool>& enabled) {
    return int(enabled.indexOf(true));
}

int lastEnabled(const QVector<bool>& enabled) {
    return int(enabled.lastIndexOf(true));
}

int stepEnabled(const QVector<bool>& enabled, int from, int step) {
    if (from < 0) return step > 0 ? firstEnabled(enabled) : lastEnabled(enabled);
    // With items 0 and 2 enabled and 1 disabled, going down from 0 gives 2, and from 2 stays at 2.
    for (int i = from + step; i >= 0 && i < enabled.size(); i += step)
        if (enabled[i]) return i;
    return from;
}

static bool startsWith(const QString& text, QChar c) {
    return text.startsWith(c, Qt::CaseInsensitive);
}

int typeAheadTarget(const QStringList& texts, const QVector<bool>& enabled, int from, QChar c) {
    const int n = int(texts.size());
    for (int i = from + 1; i < n; ++i)
        if (enabled.value(i) && startsWith(texts[i], c)) return i;
    // The second pass includes `from`, so a sole match keeps its place. value() counts a position
    // missing from `enabled` as disabled.
    for (int i = 0; i < n; ++i)
        if (enabled.value(i) && startsWith(texts[i], c)) return i;
    return -1;
}

} // namespace wn
