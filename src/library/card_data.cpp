/*
 * Gathers a card's finished texts and flags from one summary, measuring the meta and due lines
 * against the same `now`.
 */
#include "library/card_data.h"

namespace wn {

CardData makeCardData(const DocSummary& doc, const QDateTime& now, const QLocale& locale) {
    CardData c;
    c.id = doc.id;
    c.title = displayTitle(doc);
    c.meta = metaLine(doc, now, locale);
    c.due = dueLine(doc, now, locale);
    c.kind = kindLabel(doc);
    c.category = doc.category;
    c.subjectTip = subjectTooltip(doc);
    // Once the category is locked, a low confidence no longer marks the card.
    c.lowConfidence = !doc.categoryLocked && doc.confidence == QLatin1String("low");
    c.favourite = doc.favourite;
    c.sync = doc.sync;
    c.locked = doc.locked;
    c.thumbAt = doc.thumbAt;
    return c;
}

} // namespace wn
