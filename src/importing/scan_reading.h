#pragma once
// What a scanned page's recognised text does to its document: the text is kept on the page, its topics are
// noted, a document still titled "Scan" takes its first topic phrase as its title, and, unless a person chose
// its subject, the subject is guessed from the text and the document filed when the guess is sure.
#include "model/document.h"

#include <QMap>

namespace wn {

inline const QString SCAN_TITLE = QStringLiteral("Scan");
inline const QString NO_TEXT_READ = QStringLiteral("No text to read on that page — file it yourself from the library.");
inline const QString READ_UNSORTED = QStringLiteral("Read the page. It is in Unsorted — give it a subject when you like.");

struct ScanReading {
    QString message; // what the notification says
    QString kind;    // "ok" when filed, "warn" for no text, "info" otherwise
    QString filedUnder; // the subject it was filed under, or empty
};

// Applies `text` (recognised on page `pageIndex`) to `doc`. `learned`: the store's learnt vocabulary.
ScanReading readScannedText(Document& doc, int pageIndex, const QString& text,
                            const QMap<QString, QStringList>& learned);

} // namespace wn
