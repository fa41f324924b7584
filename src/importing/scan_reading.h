#pragma once
// What reading a scanned page does to its document: the text and the blanks found on the page are kept on it,
// its topics are noted, a document still titled "Scan" takes the page's heading (or else its first topic
// phrase) as its title, and, unless a person chose its subject, the subject is guessed from the heading and
// the text, as for a PDF, and the document filed when the guess is sure.
#include "model/document.h"
#include "ocr/recognised_page.h"

#include <QMap>
#include <optional>

namespace wn {

inline const QString SCAN_TITLE = QStringLiteral("Scan");
inline const QString NO_TEXT_READ = QStringLiteral("No text to read on that page — file it yourself from the library.");
inline const QString READ_UNSORTED = QStringLiteral("Read the page. It is in Unsorted — give it a subject when you like.");

struct ScanReading {
    QString message; // what the notification says
    QString kind;    // "ok" when filed, "warn" for no text, "info" otherwise
    QString filedUnder; // the subject it was filed under, or empty
};

// Applies what recognition read on page `pageIndex` to `doc`. `learned`: the store's learnt vocabulary.
ScanReading readScannedPage(Document& doc, int pageIndex, const RecognisedPage& read,
                            const QMap<QString, QStringList>& learned);

// The subject to file an open document under by the text read on a scanned page added to it: only when a
// person has not chosen its subject, the text is not blank and the guess is sure.
std::optional<QString> subjectFromAddedPage(const Document& doc, const QString& text,
                                            const QMap<QString, QStringList>& learned);

} // namespace wn
