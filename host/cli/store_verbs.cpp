// Verbs that read and tidy the library.
#include "cli/cli.h"
#include "store/document_store.h"

#include <QJsonArray>
#include <QJsonObject>

namespace wn::cli {

static QJsonArray docsJson(const QVector<Document>& docs) {
    QJsonArray list;
    for (const Document& d : docs) list.append(d.toJson());
    return list;
}

int listDocs(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    printJson(docsJson(store.listDocs()));
    return Ok;
}

int listDeleted(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    printJson(docsJson(store.listDeletedDocs()));
    return Ok;
}

int showDoc(Context& ctx) {
    const QString id = ctx.takeArgument(QStringLiteral("document id"));
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    const std::optional<Document> doc = store.getDoc(id);
    if (!doc) {
        printError(QStringLiteral("No document with the id %1.").arg(id));
        return UserError;
    }
    printJson(doc->toJson());
    return Ok;
}

int listCategories(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    QJsonArray list;
    for (const Category& c : store.listCategories()) list.append(c.toJson());
    printJson(list);
    return Ok;
}

int showSettings(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    printJson(store.getSettings().toJson());
    return Ok;
}

int purgeExpired(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    printJson(QJsonObject{{"purged", store.purgeExpiredDocs()}});
    return Ok;
}

} // namespace wn::cli
