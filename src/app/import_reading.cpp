/*
 * Gathers the text of a PDF's first two pages at most and passes it to detectDocument with the
 * file name, the first page's items and the learned words.
 */
#include "app/import_reading.h"

#include "pdfio/pdf_document.h"

namespace wn {

static QString joinedText(const QVector<TextItem>& items) {
    QStringList parts;
    parts.reserve(items.size());
    for (const TextItem& item : items) parts.append(item.str);
    return parts.join(QLatin1Char(' '));
}

QString importBodyText(const PdfDocument& pdf) {
    if (pdf.pageCount() < 1) return {};
    QString body = joinedText(pdf.textItems(0));
    // One page gives its text with no trailing space; no pages give an empty string.
    if (pdf.pageCount() > 1) body += QLatin1Char(' ') + joinedText(pdf.textItems(1));
    return body;
}

DocumentDetection readImportDetection(const QString& fileName, const PdfDocument& pdf,
                                      const QMap<QString, QStringList>& learned) {
    QVector<TitleTextItem> page1;
    // Skipped for a pageless PDF, leaving the list empty.
    if (pdf.pageCount() > 0)
        for (const TextItem& item : pdf.textItems(0)) page1.append({item.str, item.transform[3]});
    return detectDocument(fileName, importBodyText(pdf), page1, learned);
}

} // namespace wn
