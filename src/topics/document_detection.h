#pragma once
// Everything the import learns about a new worksheet from its words, in one call, so that the import and
// the command line compute it the same way.
#include "categorise/categorise.h"
#include "categorise/title.h"
#include "model/document.h"

#include <QJsonObject>

namespace wn {

struct DocumentDetection {
    QString title;      // the suggested title for the record
    SubjectGuess guess; // file the document under guess.subject only when guess.confidence is "high"
    Detected detected;  // language, wordCount, confidence, titleGuess and topics, as stored on the record

    // {title, subject, confidence, titleGuess, language, wordCount, topics: {keywords, phrases}}
    QJsonObject toJson() const;
};

// fileName: the name the file came in under. bodyText: page 1's text items joined with single spaces, then,
// when the file has more than one page, a space and page 2's items joined the same way. page1: page 1's text
// items (see TitleTextItem). learned: category name → learned tokens (the store's learnedMap).
DocumentDetection detectDocument(const QString& fileName, const QString& bodyText,
                                 const QVector<TitleTextItem>& page1,
                                 const QMap<QString, QStringList>& learned);

} // namespace wn
