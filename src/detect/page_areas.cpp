/*
 * Picks one source of answer areas per page: form fields, else areas found in the drawing
 * operators and text, else those stored with a scan.
 */
#include "detect/page_areas.h"

#include "detect/answer_areas.h"
#include "detect/form_fields.h"
#include "detect/ruled_text.h"
#include "detect/score_areas.h"
#include "detect/text_blanks.h"
#include "pdfio/pdf_document.h"

#include <QDebug>

namespace wn {

QVector<AnswerArea> detectContentAreas(const PageContent& content) {
    const DrawnShapes shapes = replayShapes(content.operators);
    const PrintedText printed = splitFillRuns(content.textLines);
    // Only the words left after the split are passed on, so a printed blank does not count as text
    // inside its own area, which would score -4 instead of +3.
    QVector<AnswerArea> candidates = areasAmongText(areasFromShapes(shapes), shapes.verticals, printed.words);
    for (const AnswerArea& area : printed.blanks)
        takeArea(candidates, area);
    if (candidates.isEmpty()) return {};
    return scoreAreas(candidates, printed.words);
}

QVector<AnswerArea> detectPdfPageAreas(const PdfDocument& doc, int index) {
    QVector<AnswerArea> fields = detectFormFields(doc, index);
    // An unreadable annotation tree also arrives here as an empty list, since detectFormFields
    // catches its own exceptions.
    if (!fields.isEmpty()) return fields;
    try {
        return detectContentAreas(doc.content(index));
    } catch (const std::exception& e) {
        qWarning().noquote() << "[Wispel Notes] answer areas of page" << index + 1
                             << "unreadable:" << e.what();
        return {};
    }
}

QVector<AnswerArea> pageAnswerAreas(const Page& page, const PdfDocument* pdf) {
    if (page.isPdf()) return pdf ? detectPdfPageAreas(*pdf, page.from->index) : QVector<AnswerArea>{};
    if (isScanPage(page)) return page.ocrAreas;
    return {};
}

} // namespace wn
