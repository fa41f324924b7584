#include "detect/page_areas.h"

#include "detect/answer_areas.h"
#include "detect/form_fields.h"
#include "detect/score_areas.h"
#include "pdfio/pdf_document.h"

#include <QDebug>

namespace wn {

QVector<AnswerArea> detectPdfPageAreas(const PdfDocument& doc, int index) {
    QVector<AnswerArea> fields = detectFormFields(doc, index);
    if (!fields.isEmpty()) return fields;
    try {
        const PageContent content = doc.content(index);
        const QVector<AnswerArea> candidates = detectAnswerAreas(content.operators);
        if (candidates.isEmpty()) return {};
        return scoreAreas(candidates, content.textItems);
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
