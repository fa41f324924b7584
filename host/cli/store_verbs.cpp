// Verbs that read and tidy the library.
#include "cli/cli.h"
#include "store/visible_docs.h"
#include "store/document_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace wn::cli {

// Gives the full stored records, where `list` prints the shorter summaries of visibleDocs.
static QJsonArray docsJson(const QVector<Document>& docs) {
    QJsonArray list;
    for (const Document& d : docs)
        list.append(d.toJson());
    return list;
}

// The library's choices as the options spell them: --view all|recent|favourites|wrong|category:NAME,
// --search TEXT and --sort recent|due|name|category.
static LibraryQuery libraryQuery(Context& ctx) {
    // Options that are not given leave the query's own defaults in place.
    LibraryQuery query;
    if (const std::optional<QString> view = ctx.takeOption(QStringLiteral("--view"))) {
        static const QString categoryPrefix = QStringLiteral("category:");
        // The prefix is tested first because the name after it is free text: "category:Maths"
        // gives the category "Maths". The name is not checked against the library's categories.
        if (view->startsWith(categoryPrefix)) {
            query.view = LibraryViewId::Category;
            query.category = view->mid(categoryPrefix.size());
        } else if (QStringList{LibraryViewId::All, LibraryViewId::Recent, LibraryViewId::Favourites,
                               LibraryViewId::Wrong}
                       .contains(*view)) {
            query.view = *view;
        } else {
            throw UsageError(QStringLiteral("unknown view %1").arg(*view).toStdString());
        }
    }
    // Normalised here because visibleDocs receives the query as it stands.
    if (const std::optional<QString> search = ctx.takeOption(QStringLiteral("--search")))
        query.search = normaliseSearch(*search);
    if (const std::optional<QString> sort = ctx.takeOption(QStringLiteral("--sort"))) {
        // The catalogue decides which sorts exist, so a new entry there is accepted here at once;
        // only the usage text in the verb table has to follow by hand.
        const auto known = std::find_if(SORT_OPTIONS().begin(), SORT_OPTIONS().end(),
                                        [&](const CatalogueEntry& e) { return e.id == *sort; });
        if (known == SORT_OPTIONS().end())
            throw UsageError(QStringLiteral("unknown sort %1").arg(*sort).toStdString());
        query.sort = *sort;
    }
    return query;
}

// The query is read before the store is opened, so a wrong view or sort fails without touching the
// library.
int listDocs(Context& ctx) {
    const LibraryQuery query = libraryQuery(ctx);
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    QJsonArray list;
    for (const DocSummary& d : visibleDocs(store, query))
        list.append(d.toJson());
    printJson(list);
    return Ok;
}

// Prints the documents in Recently deleted, whose ids `restore` takes.
int listDeleted(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    printJson(docsJson(store.listDeletedDocs()));
    return Ok;
}

// Brings a document back from Recently deleted and prints it as the library now holds it.
int restoreDoc(Context& ctx) {
    const QString id = ctx.takeArgument(QStringLiteral("document id"));
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    const std::optional<Document> doc = store.getDoc(id);
    // getDoc also returns deleted documents, so two failures are told apart: an id that is
    // unknown, and a document that was never deleted or is already back.
    if (!doc || !doc->deletedAt) {
        printError(doc ? QStringLiteral("The document %1 is not in Recently deleted.").arg(id)
                       : QStringLiteral("No document with the id %1.").arg(id));
        return UserError;
    }
    store.restoreDoc(id);
    // Read again because doc was fetched before the restore and still carries its deletion time.
    // The dereference relies on restoreDoc keeping the record under the same id.
    printJson(store.getDoc(id)->toJson());
    return Ok;
}

// A document in Recently deleted is shown too, since getDoc returns it with its deletion time set.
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

// Prints the category records in the order the store returns them.
int listCategories(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    QJsonArray list;
    for (const Category& c : store.listCategories())
        list.append(c.toJson());
    printJson(list);
    return Ok;
}

// Prints the settings as getSettings gives them, under the keys of their own JSON form.
int showSettings(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    printJson(store.getSettings().toJson());
    return Ok;
}

// The store decides which documents have expired; this verb prints what purgeExpiredDocs returns,
// under "purged".
int purgeExpired(Context& ctx) {
    ctx.expectNoMore();
    DocumentStore store(ctx.dataDir);
    printJson(QJsonObject{{"purged", store.purgeExpiredDocs()}});
    return Ok;
}

} // namespace wn::cli
