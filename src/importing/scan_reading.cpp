#include "importing/scan_reading.h"

#include "categorise/categorise.h"
#include "categorise/language.h"
#include "categorise/title.h"
#include "importing/scan_areas.h"
#include "importing/scan_heading.h"
#include "model/catalogues.h"
#include "topics/describe.h"
#include "topics/topics.h"

namespace wn {

ScanReading readScannedPage(Document& doc, int pageIndex, const RecognisedPage& read,
                            const QMap<QString, QStringList>& learned) {
    const QString& text = read.text;
    if (pageIndex >= 0 && pageIndex < doc.pages.size()) {
        Page& page = doc.pages[pageIndex];
        page.ocrText = text;
        page.ocrAreas = scanPageAreas(read, page);
    }
    if (text.trimmed().isEmpty()) return {NO_TEXT_READ, QStringLiteral("warn"), {}};

    doc.detected.topics = analyseTopics(text);
    const QString heading = scanHeading(read.lines);
    if (doc.title == SCAN_TITLE) { // a title a person chose stays
        // The heading tidied as a PDF's title line is; "Scan" again when it is no title ("Name:").
        doc.title = suggestTitle(SCAN_TITLE, heading);
        // Else the top repeated capitalised phrase: the best offline reading of what the page is about.
        if (doc.title == SCAN_TITLE && !doc.detected.topics.phrases.isEmpty())
            doc.title = doc.detected.topics.phrases.first();
    }
    if (!doc.categoryLocked) { // a person's choice is never overridden
        const SubjectGuess guess = categorise(doc.name, heading, text, learned);
        doc.detected.language = detectLanguage(text);
        doc.detected.wordCount = countWords(text);
        doc.detected.confidence = guess.confidence;
        doc.detected.titleGuess = heading;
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

std::optional<QString> subjectFromAddedPage(const Document& doc, const QString& text,
                                            const QMap<QString, QStringList>& learned) {
    if (doc.categoryLocked || text.trimmed().isEmpty()) return std::nullopt;
    const SubjectGuess guess = categorise(doc.name, {}, text, learned);
    if (guess.confidence != Confidence::High) return std::nullopt;
    return guess.subject;
}

} // namespace wn
