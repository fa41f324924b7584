// The export verb: a stored document, or a document record in a JSON file, written out as the finished PDF.
#include "cli/cli.h"
#include "export/export_document.h"
#include "store/document_store.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace wn::cli {

namespace {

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
    if (what.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) && QFileInfo(what).isFile()) {
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(readFile(what), &error);
        if (!json.isObject())
            throw std::runtime_error(QStringLiteral("%1 is not a document record.").arg(what).toStdString());
        return Document::fromJson(json.object());
    }
    const std::optional<Document> doc = store.getDocForOpening(what);
    if (!doc) throw std::runtime_error(QStringLiteral("No document %1.").arg(what).toStdString());
    return *doc;
}

// The worksheet's bytes: the file given, else the document's own file, else its kept copy.
std::optional<QByteArray> worksheetBytes(DocumentStore& store, const Document& doc,
                                         const std::optional<QString>& given) {
    if (given) return readFile(*given);
    if (!doc.source) return std::nullopt;
    if (!doc.source->handle.isEmpty() && QFileInfo(doc.source->handle).isReadable())
        return readFile(doc.source->handle);
    if (!doc.source->assetId.isEmpty()) {
        if (const std::optional<Asset> copy = store.getAsset(doc.source->assetId)) return copy->blob;
    }
    return std::nullopt;
}

} // namespace

int exportPdf(Context& ctx) {
    const std::optional<QString> out = ctx.takeOption(QStringLiteral("--out"));
    if (!out) throw UsageError("missing --out");
    const std::optional<QString> source = ctx.takeOption(QStringLiteral("--source"));
    ExportOptions options;
    if (const std::optional<QString> pages = ctx.takeOption(QStringLiteral("--pages"))) {
        QVector<int> numbers;
        for (const QString& part : pages->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            numbers.append(part.trimmed().toInt(&ok));
            if (!ok) throw UsageError("--pages takes page numbers separated by commas");
        }
        options.pageNumbers = numbers;
    }
    options.includePaper = !ctx.takeFlag(QStringLiteral("--no-paper"));
    options.numberPages = ctx.takeFlag(QStringLiteral("--number-pages"));
    options.watermark = !ctx.takeFlag(QStringLiteral("--no-watermark"));
    if (const auto v = ctx.takeOption(QStringLiteral("--position"))) options.numbering.position = *v;
    if (const auto v = ctx.takeOption(QStringLiteral("--format"))) options.numbering.format = *v;
    if (const auto v = ctx.takeOption(QStringLiteral("--family"))) options.numbering.family = *v;
    options.numbering.size = numberOption(ctx, QStringLiteral("--size"));
    options.numbering.start = numberOption(ctx, QStringLiteral("--start"));
    const QString what = ctx.takeArgument(QStringLiteral("document id or record file"));
    ctx.expectNoMore();

    DocumentStore store(ctx.dataDir);
    const Document doc = readDocument(store, what);
    const std::optional<QByteArray> bytes = worksheetBytes(store, doc, source);
    for (const Page& page : doc.pages) {
        QStringList ids;
        if (isScanPage(page)) ids.append(page.from->assetId);
        for (const PageObject& o : page.objects) {
            if (o.is(ObjectType::Image)) ids.append(o.assetId);
        }
        for (const QString& id : ids) {
            if (options.assets.contains(id)) continue;
            if (const std::optional<Asset> asset = store.getAsset(id))
                options.assets.insert(id, {asset->blob, asset->mime});
        }
    }
    options.customFonts = store.getSettings().customFonts;
    options.customFontDir = ctx.dataDir + QStringLiteral("/fonts");

    ExportResult result;
    try {
        result = exportDocument(doc, bytes, options);
    } catch (const UnsupportedCharactersError& e) {
        printError(QString::fromUtf8(e.what()));
        printJson(QJsonObject{{"error", UnsupportedCharactersError::CODE},
                              {"characters", QJsonArray::fromStringList(e.characters)}});
        return UserError;
    }
    writeFile(*out, result.bytes);
    printJson(QJsonObject{{"out", *out},
                          {"pages", result.pages},
                          {"answers", result.answers},
                          {"images", result.images},
                          {"audioTranscribed", result.audioTranscribed},
                          {"audioSkipped", result.audioSkipped},
                          {"fontFallbackWarnings", QJsonArray::fromStringList(result.fontFallbackWarnings)}});
    return Ok;
}

} // namespace wn::cli
