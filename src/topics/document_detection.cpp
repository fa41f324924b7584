/*
 * Gathers the results of the separate detectors into one record. The title guess comes first
 * because both the category and the suggested title are worked out from it; the language, word
 * count and topics depend on the body text alone.
 */
#include "topics/document_detection.h"

#include "categorise/language.h"
#include "topics/topics.h"

namespace wn {

// An undetected language is written as an empty string, so the key is there in either case.
QJsonObject DocumentDetection::toJson() const {
    return {{"title", title},
            {"subject", guess.subject},
            {"confidence", guess.confidence},
            {"titleGuess", detected.titleGuess},
            {"language", detected.language.value_or(QString())},
            {"wordCount", detected.wordCount},
            {"topics", detected.topics.toJson()}};
}

DocumentDetection detectDocument(const QString& fileName, const QString& bodyText,
                                 const QVector<TitleTextItem>& page1,
                                 const QMap<QString, QStringList>& learned) {
    DocumentDetection d;
    d.detected.titleGuess = findTitle(page1);
    d.guess = categorise(fileName, d.detected.titleGuess, bodyText, learned);
    d.title = suggestTitle(fileName, d.detected.titleGuess);
    d.detected.language = detectLanguage(bodyText);
    d.detected.wordCount = countWords(bodyText);
    // Copied because `detected` has its own confidence field beside the one in `guess`.
    d.detected.confidence = d.guess.confidence;
    d.detected.topics = analyseTopics(bodyText);
    return d;
}

} // namespace wn
