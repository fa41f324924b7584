// `new`: a blank notebook or a scanned document made from nothing, through the same steps as the window.
#include "cli/cli.h"
#include "importing/blank_storing.h"
#include "importing/scan_reading.h"
#include "importing/scan_storing.h"
#include "ocr/recognise.h"
#include "scan/page_scan.h"
#include "store/document_store.h"

namespace wn::cli {

// The photo's page found and straightened with the corners found, stored, read, titled and filed.
static Document newScan(DocumentStore& store, const QString& path) {
    // Scans the photo at path into a stored one-page document. Corners, page and text are worked
    // out in turn, and the record is saved a second time once the text has been read.
    CapturedPage page;
    try {
        const QImage photo = readScanPhoto(path);
        // The quad is used whether or not a page was found in the photo; unlike `scan`, this verb
        // takes no corners from the user.
        page = finishScan(photo, photoCorners(photo).quad);
    } catch (const std::exception& e) {
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    Document doc = storeScanDocument(store, page.blob, page.mime, page.width, page.height);
    RecognisedPage read;
    try {
        read = recognisePageLayout(page.blob).result();
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] OCR failed: %s", e.what()); // counts as no text
    }
    // The page is already stored by now, so a failed OCR leaves read empty and costs only the
    // text. The reading changes doc in memory, and putDoc below is what saves it.
    readScannedPage(doc, 0, read, store.learnedMap());
    store.putDoc(doc);
    return doc;
}

int newDocument(Context& ctx) {
    DocumentStore store(ctx.dataDir);
    if (const std::optional<QString> photo = ctx.takeOption(QStringLiteral("--scan"))) {
        ctx.expectNoMore();
        printJson(newScan(store, *photo).toJson());
        return Ok;
    }
    BlankChoice choice;
    choice.paper = ctx.takeArgument(QStringLiteral("PAPER"));
    choice.title = ctx.takeOption(QStringLiteral("--title")).value_or(QString());
    choice.sizeId = ctx.takeOption(QStringLiteral("--size")).value_or(store.getSettings().documents.defaultSizeId);
    if (const std::optional<QString> pages = ctx.takeOption(QStringLiteral("--pages"))) {
        bool ok = false;
        // Text that is not a whole number counts as 0 pages, so blankChoiceProblem judges it
        // together with the rest of the choice. Without --pages the count stays at BlankChoice's
        // own default.
        choice.pageCount = pages->toInt(&ok);
        if (!ok) choice.pageCount = 0;
    }
    ctx.expectNoMore();
    if (const QString problem = blankChoiceProblem(choice); !problem.isEmpty())
        throw UsageError(problem.toStdString());
    printJson(storeBlankDocument(store, choice, QDateTime::currentDateTime()).toJson());
    return Ok;
}

} // namespace wn::cli
