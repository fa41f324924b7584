// Verbs that read, draw and join PDFs and draw paper, without touching the library.
#include "importing/import_reading.h"
#include "cli/cli.h"
#include "model/catalogues.h"
#include "paper/draw_paper.h"
#include "paper/paper_geometry.h"
#include "paper/paper_pdf.h"
#include "pdfio/loaded_document.h"
#include "pdfio/merge.h"
#include "pdfio/pdf_writer.h"
#include "pdfio/rasterise.h"
#include "store/document_store.h"
#include "thumbs/thumbnail.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

namespace wn::cli {

namespace {

// For options a verb cannot do without: a missing one ends the verb as a usage error before any
// file is read.
QString requiredOption(Context& ctx, const QString& name) {
    const std::optional<QString> value = ctx.takeOption(name);
    if (!value) throw UsageError(QStringLiteral("missing %1").arg(name).toStdString());
    return *value;
}

// Reads an option's number, greater than 0 and at most 2400. The fallback is returned as it is,
// without that check.
double positiveNumber(const std::optional<QString>& text, double fallback, const QString& name) {
    if (!text) return fallback;
    bool ok = false;
    // The test below is written as !(value > 0) because comparisons with NaN are false: "nan"
    // parses as a number, yet is refused here, while value <= 0 would let it through.
    const double value = text->toDouble(&ok);
    if (!ok || !(value > 0) || value > 2400)
        throw UsageError(QStringLiteral("%1 must be a number above 0").arg(name).toStdString());
    return value;
}

// Null stands for three cases: the PDF has no labels, its list is shorter than its page count, or
// this page's label is empty.
QJsonValue labelJson(const std::optional<QStringList>& labels, int index) {
    if (!labels || index >= labels->size() || labels->at(index).isEmpty()) return QJsonValue::Null;
    return labels->at(index);
}

} // namespace

// What `info` prints about a PDF: its id, its pages with their sizes and labels, and page 1's text.
QJsonObject pdfInfoJson(const QByteArray& bytes, const PdfDocument& doc) {
    const std::optional<QStringList> labels = doc.pageLabels();
    QJsonArray pages;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QSizeF size = doc.pageSize(i);
        pages.append(
            QJsonObject{{"width", size.width()}, {"height", size.height()}, {"label", labelJson(labels, i)}});
    }
    QJsonArray textItems;
    // Page indexes start at 0 in PdfDocument, so 0 is page 1. The other pages give their size and
    // label but no text.
    for (const TextItem& item : doc.textItems(0))
        textItems.append(item.toJson());
    return {
        {"id", hashBytes(bytes)}, {"pageCount", doc.pageCount()}, {"pages", pages}, {"textItems", textItems}};
}

// The subject vocabulary learnt in the data folder's library; none when there is no library yet.
QMap<QString, QStringList> learnedVocabulary(const QString& dataDir) {
    DocumentStore store(dataDir);
    // Tested before learnedMap is called, so that a data folder without a database gives an empty
    // vocabulary without the library being queried.
    if (!QFileInfo::exists(store.databasePath())) return {};
    return store.learnedMap();
}

// Prints pdfInfoJson's facts and what the import detection reads from the file's name and pages in
// one flat object. The library is used only for its learnt vocabulary; the PDF is not stored.
int pdfInfo(Context& ctx) {
    const QString path = ctx.takeArgument(QStringLiteral("PDF file"));
    ctx.expectNoMore();
    const QByteArray bytes = readFile(path);
    const auto doc = loadDocument(bytes).doc;
    QJsonObject info = pdfInfoJson(bytes, *doc);
    const QJsonObject detection =
        readImportDetection(QFileInfo(path).fileName(), *doc, learnedVocabulary(ctx.dataDir)).toJson();
    // insert replaces a key that is already there, so the detection's value wins wherever both
    // objects use the same key.
    for (auto it = detection.begin(); it != detection.end(); ++it) info.insert(it.key(), it.value());
    printJson(info);
    return Ok;
}

// Draws one page to an image file. All options are taken and checked before the PDF is read, so a
// mistyped one costs no work and writes nothing.
int renderPage(Context& ctx) {
    const QString path = ctx.takeArgument(QStringLiteral("PDF file"));
    bool ok = false;
    const int page = requiredOption(ctx, QStringLiteral("--page")).toInt(&ok);
    if (!ok) throw UsageError("--page must be a page number");
    const double dpi = positiveNumber(ctx.takeOption(QStringLiteral("--dpi")), 150, QStringLiteral("--dpi"));
    const QString out = requiredOption(ctx, QStringLiteral("--out"));
    ctx.expectNoMore();
    const auto doc = loadDocument(readFile(path)).doc;
    // The user counts pages from 1 and render from 0. PDF points are 1/72 inch, so the scale is
    // dpi / 72: the default 150 dpi gives about 2.08 pixels per point.
    const QImage image = doc->render(page - 1, dpi / 72);
    writeFile(out, encodeImage(image, out));
    printJson(
        QJsonObject{{"out", out}, {"page", page}, {"width", image.width()}, {"height", image.height()}});
    return Ok;
}

// Writes each rendered page to its own file in --out-dir and prints the list of page numbers and
// paths.
int rasterise(Context& ctx) {
    const QString path = ctx.takeArgument(QStringLiteral("PDF file"));
    const QString dir = requiredOption(ctx, QStringLiteral("--out-dir"));
    const QString format = ctx.takeOption(QStringLiteral("--format")).value_or(QStringLiteral("png"));
    if (format != QLatin1String("png") && format != QLatin1String("jpg"))
        throw UsageError("--format must be png or jpg");
    RasteriseOptions options;
    options.mime =
        format == QLatin1String("jpg") ? QStringLiteral("image/jpeg") : QStringLiteral("image/png");
    // options.dpi is both the fallback and the target, so without --dpi the default of
    // RasteriseOptions stays in force.
    options.dpi =
        positiveNumber(ctx.takeOption(QStringLiteral("--dpi")), options.dpi, QStringLiteral("--dpi"));
    ctx.expectNoMore();
    // The pages are rendered before the folder is made, so a PDF that cannot be rendered leaves no
    // empty folder behind. All rendered pages are held in memory until they are written.
    const QVector<RenderedPage> pages = rasterisePdf(readFile(path), options);
    if (!QDir().mkpath(dir))
        throw std::runtime_error(QStringLiteral("Could not create %1.").arg(dir).toStdString());
    QJsonArray written;
    for (const RenderedPage& page : pages) {
        // Numbers are not padded: pages 2 and 10 become page-2.png and page-10.png, which a plain
        // sort by name puts in the opposite order.
        const QString file = QDir(dir).filePath(QStringLiteral("page-%1.%2").arg(page.page).arg(format));
        writeFile(file, page.bytes);
        written.append(QJsonObject{{"page", page.page}, {"file", file}});
    }
    printJson(written);
    return Ok;
}

// Joins the files in the order they were given, each with an optional label, and writes the result
// to --out.
int merge(Context& ctx) {
    const QString out = requiredOption(ctx, QStringLiteral("--out"));
    const QStringList files = ctx.takeArguments(QStringLiteral("PDF file"));
    ctx.expectNoMore();
    QVector<MergePart> parts;
    for (const QString& arg : files) {
        // "FILE=LABEL": the label starts after the first "=" that ends the name of an existing file.
        MergePart part;
        // Without a matching "=" the whole argument is the file name and the label stays as
        // MergePart sets it.
        QString file = arg;
        // Tries each "=" from the left, since file names may hold one too. For "a=b.pdf=Week 1"
        // with a file a=b.pdf on disk, "a" is no file, so the search goes on to the second "=" and
        // gives the label "Week 1". The test at > 0 stops at -1, when none is left, and at a
        // leading "=", which has no name before it.
        for (qsizetype at = arg.indexOf('='); at > 0; at = arg.indexOf('=', at + 1)) {
            if (!QFileInfo(arg.left(at)).isFile()) continue;
            file = arg.left(at);
            part.label = arg.mid(at + 1);
            break;
        }
        part.bytes = readFile(file);
        parts.append(part);
    }
    const QByteArray merged = mergePdfs(parts);
    writeFile(out, merged);
    // The count is taken by loading the merged bytes again, so it describes the file as written
    // and not the sum of the parts.
    printJson(QJsonObject{{"out", out}, {"pageCount", loadDocument(merged).doc->pageCount()}});
    return Ok;
}

// Writes the preview that renderThumbnail makes of a PDF. No preview is an error here, and nothing
// is written then.
int thumbnail(Context& ctx) {
    const QString path = ctx.takeArgument(QStringLiteral("PDF file"));
    const QString out = requiredOption(ctx, QStringLiteral("--out"));
    ctx.expectNoMore();
    const std::optional<QByteArray> jpeg = renderThumbnail(*loadDocument(readFile(path)).doc);
    if (!jpeg) throw std::runtime_error("No preview could be made of this file.");
    writeFile(out, *jpeg);
    // The JPEG is decoded again only to learn the width and height to print.
    const QImage image = QImage::fromData(*jpeg);
    printJson(QJsonObject{{"out", out}, {"width", image.width()}, {"height", image.height()}});
    return Ok;
}

// Draws a sheet of paper as a PDF or an image, chosen by the suffix of --out. Type and size are
// checked against the catalogues first, so an unknown one is a usage error and leaves no file.
int paper(Context& ctx) {
    const QString type = ctx.takeArgument(QStringLiteral("paper type"));
    if (!paperType(type)) throw UsageError(QStringLiteral("unknown paper type %1").arg(type).toStdString());
    const QString sizeId = ctx.takeOption(QStringLiteral("--size")).value_or(QStringLiteral("a4"));
    if (std::none_of(PAGE_SIZES().begin(), PAGE_SIZES().end(),
                     [&](const PageSize& s) { return s.id == sizeId; }))
        throw UsageError(QStringLiteral("unknown page size %1").arg(sizeId).toStdString());
    const double scale =
        positiveNumber(ctx.takeOption(QStringLiteral("--scale")), 1, QStringLiteral("--scale"));
    const QString out = requiredOption(ctx, QStringLiteral("--out"));
    ctx.expectNoMore();

    const PageSize& size = pageSize(sizeId);
    // Only the suffix pdf, in upper or lower case, selects the PDF writer; any other suffix goes
    // to the image branch. --scale is checked in both but changes only the image.
    if (QFileInfo(out).suffix().toLower() == QLatin1String("pdf")) {
        PdfWriter pdf;
        const int page = pdf.addPage(QSizeF(size.width, size.height));
        drawPaperToPdf(pdf, page, type);
        writeFile(out, pdf.save());
    } else {
        // Each side is rounded to the nearest pixel: a width of 595.3 at scale 2 is 1190.6 and
        // gives 1191 pixels.
        QImage image(int(std::lround(size.width * scale)), int(std::lround(size.height * scale)),
                     QImage::Format_RGB32);
        QPainter painter(&image);
        drawPaper(painter, type, size.width, size.height, scale);
        // The painter must let go of the image before the image is encoded.
        painter.end();
        writeFile(out, encodeImage(image, out));
    }
    // Worked out from the unscaled size, so the printed counts of lines and dots do not change
    // with --scale.
    const PaperGeometry geometry = paperGeometry(type, size.width, size.height);
    printJson(QJsonObject{{"out", out}, {"lines", geometry.lines.size()}, {"dots", geometry.dots.size()}});
    return Ok;
}

} // namespace wn::cli
