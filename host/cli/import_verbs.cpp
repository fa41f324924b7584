// `import`: PDFs into the library through the same steps as the window, without any dialog.
#include "importing/import_engine.h"
#include "cli/cli.h"
#include "store/document_store.h"

#include <QFileInfo>
#include <QJsonArray>

namespace wn::cli {

// The stored record of one file: the existing document when these bytes were imported before (under any
// name), else a new one, filed only on a confident guess.
static Document importOne(DocumentStore& store, const QString& path, const QByteArray& bytes) {
    const QString hash = hashBytes(bytes);
    const QString name = QFileInfo(path).fileName();
    // Only a regular file can be found again by its path: what came through a pipe or a device has a copy
    // kept instead.
    const QFileInfo file(path);
    const QString handle = file.isFile() ? file.canonicalFilePath() : QString();
    if (std::optional<Document> doc = lookUpImport(store, hash, {}).doc) {
        reopenImport(store, *doc, bytes, name, handle);
        return *doc;
    }
    try {
        return importNewDocument(store, bytes, hash, name, handle).doc;
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] %s: %s", qUtf8Printable(path), e.what());
        throw std::runtime_error(IMPORT_FAILED.toStdString());
    }
}

int importFiles(Context& ctx) {
    const QStringList paths = ctx.takeArguments(QStringLiteral("FILE.pdf"));
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    QJsonArray records;
    int exit = Ok;
    for (const QString& path : paths) {
        QByteArray bytes;
        try {
            bytes = readFile(path);
        } catch (const std::exception& e) {
            printError(QString::fromUtf8(e.what()));
            exit = UserError;
            continue;
        }
        try {
            records.append(importOne(store, path, bytes).toJson());
        } catch (const std::exception& e) {
            printError(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())));
            exit = UserError;
        }
    }
    if (paths.size() == 1) {
        if (!records.isEmpty()) printJson(records.first());
    } else {
        printJson(records);
    }
    return exit;
}

} // namespace wn::cli
