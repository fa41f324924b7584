#pragma once
// Everything a card shows, worked out from its summary when the card is first needed.
#include "library/card_text.h"

namespace wn {

struct CardData {
    QString id;
    QString title;
    QString meta;
    std::optional<DueLine> due;
    QString kind; // the label under the fallback icon
    QString category;
    QString colour; // the subject colour for the theme in force
    QString subjectTip;
    bool lowConfidence = false; // drawn dashed and faded
    bool favourite = false;
    bool sync = false;
    bool locked = false;
    qint64 thumbAt = 0; // when its preview was made; 0: none
};

// The card's texts; its colour is left for the caller, who knows the categories and the theme.
CardData makeCardData(const DocSummary& doc, const QDateTime& now, const QLocale& locale = QLocale());

} // namespace wn
