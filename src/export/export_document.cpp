/*
 * Builds the finished PDF from a document in two stages. The first selects the pages, refuses
 * characters no face can write and makes sure the original file is there if a page needs it,
 * throwing before a writer exists. The second loads the faces those texts need, then for each page
 * lays down its background (source page, scan or paper), its objects, and the optional number and
 * credit. One painter serves all the pages, so a picture used twice is embedded once and the
 * counts in the result add up across the export.
 */
#include "export/export_document.h"

#include "export/characters.h"
#include "export/draw_objects.h"
#include "export/page_marks.h"
#include "paper/paper_pdf.h"
#include "pdfio/pdf_writer.h"

namespace wn {

namespace {

const QString PRODUCER = QStringLiteral("Wispel Notes");

QVector<const Page*> selectPages(const Document& doc, const ExportOptions& options) {
    QVector<const Page*> pages;
    if (!options.pageNumbers) {
        for (const Page& p : doc.pages)
            pages.append(&p);
        return pages;
    }
    // Pages come out in the order the numbers are given, so a repeated number repeats its page and
    // an unknown one is passed over.
    for (int n : *options.pageNumbers) {
        const auto it =
            std::find_if(doc.pages.begin(), doc.pages.end(), [n](const Page& p) { return p.n == n; });
        if (it != doc.pages.end()) pages.append(&*it);
    }
    return pages;
}

// A quarter turn, half turn or three-quarter turn; anything else counts as upright.
int quarterTurn(int rotation) {
    // The second remainder brings negative angles into 0 to 359: -90 becomes 270, 450 becomes 90,
    // and 45 is no quarter turn, so it counts as 0.
    const int r = ((rotation % 360) + 360) % 360;
    return r % 90 == 0 ? r : 0;
}

// Turns page-space content clockwise by `rotation`, anchored so that it fills a page of `size` (the turned
// size): at the top-left corner for 90, the top-right for 180, the bottom-right for 270.
QTransform turned(int rotation, QSizeF size) {
    switch (rotation) {
    case 90:
        // On a 600 by 800 page turned to 800 by 600, (x, y) goes to (y, 600 - x): the origin moves
        // to the top-left corner (0, 600), and the old top-right corner (600, 800) to (800, 0).
        return QTransform(0, -1, 1, 0, 0, size.height());
    case 180:
        return QTransform(-1, 0, 0, -1, size.width(), size.height());
    case 270:
        return QTransform(0, 1, -1, 0, size.width(), 0);
    default:
        return {};
    }
}

// The text every face check and face choice looks at: answers and transcripts that will be drawn.
QStringList drawnTexts(const QVector<const Page*>& pages) {
    QStringList texts;
    for (const Page* page : pages) {
        for (const PageObject& o : page->objects) {
            if (o.is(ObjectType::Text)) texts.append(o.text);
            // Worded exactly as the painter draws it; a transcript that is blank is skipped there
            // as well, so it cannot block the export.
            if (o.is(ObjectType::Audio) && !o.transcript.trimmed().isEmpty())
                texts.append(QStringLiteral("Voice note: ") + o.transcript);
        }
    }
    return texts;
}

// The first six refused characters, as the refusal names them.
QString shownCharacters(const QStringList& chars) {
    QStringList shown;
    for (const QString& ch : chars.mid(0, 6))
        shown.append(characterName(ch));
    return shown.join(QLatin1Char(' '));
}

} // namespace

UnsupportedCharactersError::UnsupportedCharactersError(const QStringList& chars)
    : PdfError(("Cannot export — these characters need a font Wispel Notes does not bundle yet: " +
                shownCharacters(chars))
                   .toStdString()),
      characters(chars) {}

ExportResult exportDocument(const Document& doc, const std::optional<QByteArray>& pristine,
                            const ExportOptions& options) {
    // Every check that the student's own content can fail runs before anything is drawn.
    const QVector<const Page*> pages = selectPages(doc, options);
    if (pages.isEmpty()) throw PdfError("No pages selected.");

    const QStringList texts = drawnTexts(pages);
    const QStringList unsupported = unsupportedCharacters(texts);
    if (!unsupported.isEmpty()) throw UnsupportedCharactersError(unsupported);

    const bool needsSource =
        std::any_of(pages.begin(), pages.end(), [](const Page* p) { return p->isPdf(); });
    if (needsSource && !pristine)
        throw PdfError("The original file is not open, so its pages cannot be exported.");

    PdfWriter pdf;
    pdf.setInfo(doc.title.isEmpty() ? stripExtension(doc.name) : doc.title, PRODUCER, PRODUCER);
    // With no source opened the count is 0, so the index test in the page loop can never pass.
    const int sourcePages = needsSource ? pdf.openSource(*pristine) : 0;

    ExportResult result;
    ExportFaces faces(options.customFonts, options.customFontDir);
    QStringList families;
    QString cjkText;
    for (const Page* page : pages) {
        for (const PageObject& o : page->objects) {
            const QString text = o.is(ObjectType::Text) ? o.text.trimmed() : QString();
            // Blank answers are not drawn and CJK ones use the CJK face, so neither makes its
            // family load or raises a fallback warning.
            if (!text.isEmpty() && !hasCJK(text) && !families.contains(o.fontFamily))
                families.append(o.fontFamily);
        }
    }
    faces.loadFamilies(families, result.fontFallbackWarnings);
    for (const QString& text : texts) {
        if (hasCJK(text)) cjkText += text;
    }
    // Loaded only when some text calls for it, with all such texts joined, since the painter asks
    // for this face whenever it meets CJK.
    if (!cjkText.isEmpty()) faces.loadCjk(cjkText);

    ObjectPainter painter{pdf, faces, options.assets, result, {}};
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const Page& page = *pages[i];
        const QSizeF size(page.effectiveWidth(), page.effectiveHeight());
        const int rotation = quarterTurn(page.rotation);
        PdfContent content;
        int index = 0;
        if (page.isPdf() && page.from->index >= 0 && page.from->index < sourcePages) {
            // An upright page is carried over as it is. A turned one becomes a form drawn through
            // the rotation on a new page of the turned size, leaving the objects drawn afterwards
            // unturned.
            if (rotation == 0) {
                index = pdf.appendSourcePage(page.from->index);
            } else {
                index = pdf.addPage(size);
                content.save();
                content.transform(turned(rotation, size));
                content.drawForm(pdf.sourceForm(page.from->index));
                content.restore();
            }
        } else {
            // A worksheet page whose source page is gone stays, blank, so the student's work on it survives.
            index = pdf.addPage(size);
            if (isScanPage(page)) {
                if (const std::optional<int> image = painter.image(page.from->assetId)) {
                    // The page size is already the turned one, so a quarter turn swaps it back to
                    // get the scan's upright size. The unit image is scaled to that first and then
                    // turned; in the other order the scaling would stretch the wrong axes.
                    const QSizeF drawn = rotation % 180 ? size.transposed() : size;
                    content.save();
                    content.transform(QTransform::fromScale(drawn.width(), drawn.height()) *
                                      turned(rotation, size));
                    content.drawImage(*image);
                    content.restore();
                }
            } else if (isTemplatePage(page) && options.includePaper) {
                drawPaperToPdf(pdf, index,
                               page.from && !page.from->paper.isEmpty() ? page.from->paper
                                                                        : QStringLiteral("plain"));
            }
        }
        // Drawn after the background and outside its save and restore, so objects lie on top in
        // the page's own coordinates.
        painter.drawObjects(content, page);
        // Number and credit are placed by the size the PDF really holds, which for a carried-over
        // source page comes from that page and not from the document's record.
        const QSizeF written = pdf.pageSize(index);
        if (options.numberPages)
            drawPageNumber(content, faces, options.numbering, int(i), int(pages.size()), written);
        if (options.watermark) drawCreditMark(content, faces, written.width());
        pdf.draw(index, content);
    }
    result.pages = int(pages.size());
    // Saved last, once every page's content has been handed to the writer.
    result.bytes = pdf.save();
    return result;
}

} // namespace wn
