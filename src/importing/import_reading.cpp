/*
 * Gathers the printed text of a PDF's first two pages and has detectDocument draw its conclusions
 * from it. Both public functions build the text through bodyText, so what one returns is what the
 * other classifies.
 */
#include "importing/import_reading.h"

#include "pdfio/pdf_document.h"

namespace wn {

static QString joinedText(const QVector<TextItem>& items) {
    QStringList parts;
    parts.reserve(items.size());
    for (const TextItem& item : items)
        parts.append(item.str);
    return parts.join(QLatin1Char(' '));
}

// Page 1's items are read once and serve both the body text and the title.
static QString bodyText(const PdfDocument& pdf, const QVector<TextItem>& page1) {
    if (pdf.pageCount() < 1) return {};
    QString body = joinedText(page1);
    // The space is added even when page 1 has no text: "Name" on page 2 alone gives " Name".
    if (pdf.pageCount() > 1) body += QLatin1Char(' ') + joinedText(pdf.textItems(1));
    return body;
}

static QVector<TextItem> firstPageItems(const PdfDocument& pdf) {
    return pdf.pageCount() > 0 ? pdf.textItems(0) : QVector<TextItem>();
}

QString importBodyText(const PdfDocument& pdf) {
    return bodyText(pdf, firstPageItems(pdf));
}

DocumentDetection readImportDetection(const QString& fileName, const PdfDocument& pdf,
                                      const QMap<QString, QStringList>& learned) {
    const QVector<TextItem> items = firstPageItems(pdf);
    QVector<TitleTextItem> page1;
    // Entry 3 of a PDF text matrix is its vertical scale, which goes along with each item's text.
    for (const TextItem& item : items)
        page1.append({item.str, item.transform[3]});
    return detectDocument(fileName, bodyText(pdf, items), page1, learned);
}

} // namespace wn
