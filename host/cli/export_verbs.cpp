// The export verb: a stored document, or a document record in a JSON file, written out as the finished PDF.
#include "cli/cli.h"
#include "export/export_document.h"
#include "handin/finished_file.h"
#include "handin/worksheet_file.h"
#include "pdfio/rasterise.h"
#include "store/document_store.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace wn::cli {

namespace {

// Keeps an absent option apart from a given 0. The number is read in the C locale, so "1.5" is
// accepted and "1,5" is a usage error.
std::optional<double> numberOption(Context& ctx, const QString& name) {
    const std::optional<QString> text = ctx.takeOption(name);
    if (!text) return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    if (!ok) throw UsageError(QStringLiteral("%1 needs a number").arg(name).toStdString());
    return value;
}

// The document, from the store by id or from a record file.
Document readDocument(DocumentStore& store, const QString& what) {
    // Both the ending and an existing file are needed; anything else is looked up as an id, so a
    // mistyped file name ends in "No document".
    if (what.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) && QFileInfo(what).isFile()) {
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(readFile(what), &error);
        // Broken JSON gives a null document, so this one check covers both a parse error and valid
        // JSON that is not an object.
        if (!json.isObject())
            throw std::runtime_error(QStringLiteral("%1 is not a document record.").arg(what).toStdString());
        return Document::fromJson(json.object());
    }
    const std::optional<Document> doc = store.getDocForOpening(what);
    if (!doc) throw std::runtime_error(QStringLiteral("No document %1.").arg(what).toStdString());
    return *doc;
}

} // namespace

// Takes every word off the command line before opening the store, so a missing or misspelt option
// fails without touching the data. Only the numbers in --pages are checked later. The export is
// then built in memory in full before any file is written.
int exportPdf(Context& ctx) {
    const std::optional<QString> out = ctx.takeOption(QStringLiteral("--out"));
    if (!out) throw UsageError("missing --out");
    const std::optional<QString> source = ctx.takeOption(QStringLiteral("--source"));
    const QString format = ctx.takeOption(QStringLiteral("--as")).value_or(QStringLiteral("pdf"));
    if (format != QLatin1String("pdf") && format != QLatin1String("png") && format != QLatin1String("jpg"))
        throw UsageError("--as takes pdf, png or jpg");
    const std::optional<QString> pages = ctx.takeOption(QStringLiteral("--pages"));
    const bool noPaper = ctx.takeFlag(QStringLiteral("--no-paper"));
    const bool numberPages = ctx.takeFlag(QStringLiteral("--number-pages"));
    const bool noWatermark = ctx.takeFlag(QStringLiteral("--no-watermark"));
    // An option left out keeps the default of its field in Numbering.
    Numbering numbering;
    if (const auto v = ctx.takeOption(QStringLiteral("--position"))) numbering.position = *v;
    if (const auto v = ctx.takeOption(QStringLiteral("--format"))) numbering.format = *v;
    if (const auto v = ctx.takeOption(QStringLiteral("--family"))) numbering.family = *v;
    numbering.size = numberOption(ctx, QStringLiteral("--size"));
    numbering.start = numberOption(ctx, QStringLiteral("--start"));
    // Taken after all the options, because their values do not start with "--" and the first of
    // them would otherwise pass for the document.
    const QString what = ctx.takeArgument(QStringLiteral("document id or record file"));
    ctx.expectNoMore();

    // Opened for a record file too, since finding the worksheet and building the export both use
    // the store.
    DocumentStore store(ctx.dataDir);
    const Document doc = readDocument(store, what);
    // The file given, else the document's own file while it still holds the worksheet, else its kept copy.
    const std::optional<QByteArray> bytes = source ? std::optional(readFile(*source)) : storedWorksheet(store, doc);
    // The rules "Hand in" follows, with what the flags change: the credit mark as the settings say.
    ExportChoice choice = defaultExportChoice(doc, store.getSettings());
    choice.format = format;
    // For a document with pages 1 to 5, "3,1,3,99" becomes 3, 1: the second 3 is a duplicate and
    // 99 does not exist. The order typed is kept. Without the option the default choice of pages
    // stands.
    if (pages) {
        choice.pageNumbers.clear();
        for (const QString& part : pages->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            choice.pageNumbers.append(part.trimmed().toInt(&ok));
            if (!ok) throw UsageError("--pages takes page numbers separated by commas");
        }
        // Each page once, and only pages the document has, so every picture is named after its page.
        QVector<int> known;
        // as_const keeps the loop from detaching Qt's shared list.
        for (int n : std::as_const(choice.pageNumbers))
            if (!known.contains(n) && std::any_of(doc.pages.begin(), doc.pages.end(),
                                                  [n](const Page& p) { return p.n == n; }))
                known.append(n);
        choice.pageNumbers = known;
    }
    choice.includePaper = !noPaper;
    choice.numberPages = numberPages;
    choice.numbering = numbering;
    // The flag can only turn the mark off; without it the value from the settings stays.
    if (noWatermark) choice.watermark = false;

    ExportResult result;
    // Caught here and not left to run, so that the caller also gets the characters as JSON on
    // stdout. No output file has been written at this point.
    try {
        result = buildExportBytes(store, doc, bytes, choice);
    } catch (const UnsupportedCharactersError& e) {
        printError(QString::fromUtf8(e.what()));
        printJson(QJsonObject{{"error", UnsupportedCharactersError::CODE},
                              {"characters", QJsonArray::fromStringList(e.characters)}});
        return UserError;
    }
    // Every output goes through this check, pictures included, so an export cannot replace the
    // worksheet it was made from. The error reaches run, which prints it and returns 1; pictures
    // written before it remain.
    const auto writeOutput = [&](const QString& path, const QByteArray& output) {
        if (isWorksheetFile(path, doc, bytes)) throw std::runtime_error(OVER_WORKSHEET.toStdString());
        writeWhole(path, output);
    };
    QJsonArray written;
    if (format == QLatin1String("pdf")) {
        writeOutput(*out, result.bytes);
        written.append(*out);
    } else {
        // One picture per page at 150 dpi, named as the export sheet names them, beside --out.
        RasteriseOptions options;
        options.mime = format == QLatin1String("jpg") ? QStringLiteral("image/jpeg") : QStringLiteral("image/png");
        // The export is a PDF whatever the format, and the pictures are rendered from its pages.
        const QVector<RenderedPage> pictures = rasterisePdf(result.bytes, options);
        const QFileInfo target(*out);
        // Only the folder and base name of --out are used here: "sheet.v2.png" gives the base
        // "sheet.v2", and the names are built from that, the format and the page numbers.
        const QStringList names = pictureNames(target.completeBaseName(), format, choice.pageNumbers);
        // Pairs picture and name by position, so the page numbers must be in the order of the
        // exported pages. The loop stops at the shorter list.
        for (qsizetype i = 0; i < pictures.size() && i < names.size(); ++i) {
            // Only the name is cleaned, so the folder the user gave is kept as it is.
            const QString path = target.absoluteDir().filePath(safeFileName(names[i]));
            writeOutput(path, pictures[i].bytes);
            written.append(path);
        }
    }
    // "out" repeats the path as given, while "files" lists what was really written; for pictures
    // the two can differ.
    printJson(QJsonObject{{"out", *out},
                          {"files", written},
                          {"pages", result.pages},
                          {"answers", result.answers},
                          {"images", result.images},
                          {"audioTranscribed", result.audioTranscribed},
                          {"audioSkipped", result.audioSkipped},
                          {"summary", exportSummary(result)},
                          {"fontFallbackWarnings", QJsonArray::fromStringList(result.fontFallbackWarnings)}});
    return Ok;
}

} // namespace wn::cli
