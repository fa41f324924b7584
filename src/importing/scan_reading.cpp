#include "importing/scan_reading.h"

#include "categorise/categorise.h"
#include "categorise/language.h"
#include "model/catalogues.h"
#include "topics/describe.h"
#include "topics/topics.h"

namespace wn {

ScanReading readScannedText(Document& doc, int pageIndex, const QString& text,
                            const QMap<QString, QStringList>& learned) {
    if (pageIndex >= 0 && pageIndex < doc.pages.size()) doc.pages[pageIndex].ocrText = text;
    if (text.trimmed().isEmpty()) return {NO_TEXT_READ, QStringLiteral("warn"), {}};

    doc.detected.topics = analyseTopics(text);
    // The top repeated capitalised phrase is the best offline reading of what the page is about.
    if (doc.title == SCAN_TITLE && !doc.detected.topics.phrases.isEmpty())
        doc.title = doc.detected.topics.phrases.first();
    if (!doc.categoryLocked) { // a person's choice is never overridden
        const SubjectGuess guess = categorise(doc.name, QString(), text, learned);
        doc.detected.language = detectLanguage(text);
        doc.detected.wordCount = countWords(text);
        doc.detected.confidence = guess.confidence;
        doc.detected.titleGuess.clear();
        if (guess.confidence == Confidence::High) {
            doc.category = guess.subject;
            const QString description = describeDocument(doc.detected.topics);
            const QString filed = QStringLiteral("Filed under %1.").arg(guess.subject);
            return {description.isEmpty() ? filed : description + QLatin1Char(' ') + filed, QStringLiteral("ok"),
                    guess.subject};
        }
    }
    // A document a person filed stays where they put it, and is not said to be in Unsorted.
    if (doc.category != UNSORTED)
        return {QStringLiteral("Read the page. It stays in %1.").arg(doc.category), QStringLiteral("info"), {}};
    return {READ_UNSORTED, QStringLiteral("info"), {}};
}

} // namespace wn
