#pragma once
// A new blank notebook: paper, page size and page count as chosen, its title stamped with the date and time
// the settings ask for, stored with the first page's paper as its library preview.
#include "model/document.h"
#include "model/settings.h"

#include <QDateTime>

namespace wn {

class DocumentStore;

// The page counts a new notebook may start with.
inline const QVector<int> BLANK_PAGE_COUNTS{1, 2, 4, 8, 16};

struct BlankChoice {
    QString title; // "Untitled" when empty
    QString paper = QStringLiteral("ruled");
    QString sizeId = QStringLiteral("a4");
    int pageCount = 1;
};

// `title` with the date ("YYYY-MM-DD") and the time ("HH:mm") before it, after it or nowhere, as the
// documents settings say: values before are joined by a space and followed by " — ", values after are
// preceded by " — " and joined by a space, the date first on either side.
QString stampTitle(const QString& title, const decltype(Settings::documents)& settings, const QDateTime& now);

// Why `choice` cannot be made (an unknown paper or size, a page count not offered), or empty.
QString blankChoiceProblem(const BlankChoice& choice);

// Makes and stores the notebook (its `name` keeps the unstamped title); a preview that cannot be drawn or
// stored is only logged. Throws StoreError when the document cannot be stored.
Document storeBlankDocument(DocumentStore& store, const BlankChoice& choice, const QDateTime& now);

} // namespace wn
