#include "store/visible_docs.h"

#include "model/readers.h"

#include <QCollator>
#include <algorithm>

namespace wn {

const QVector<CatalogueEntry>& SORT_OPTIONS() {
    static const QVector<CatalogueEntry> list = {
        {LibrarySortId::Recent, QStringLiteral("Last opened"), {}},
        {LibrarySortId::Due, QStringLiteral("Due next"), {}},
        {LibrarySortId::Name, QStringLiteral("Name"), {}},
        {LibrarySortId::Category, QStringLiteral("Subject"), {}},
    };
    return list;
}

QString normaliseSearch(const QString& text) {
    return text.trimmed().toLower();
}

bool needsReview(const Document& doc) {
    return !doc.locked && wrongCount(doc) > 0;
}

QString displayTitle(const Document& doc) {
    return doc.title.isEmpty() ? doc.name : doc.title;
}

static bool keptByView(const Document& doc, const LibraryQuery& q) {
    if (q.view == LibraryViewId::Favourites) return doc.favourite;
    if (q.view == LibraryViewId::Wrong) return needsReview(doc);
    if (q.view == LibraryViewId::Category) return doc.category == q.category;
    return true;
}

static bool newerFirst(const Document& a, const Document& b) {
    return a.updatedAt > b.updatedAt;
}

static bool dated(const Document& d) {
    return d.dueOn && !d.dueOn->isEmpty();
}

// Work still to hand in first; by due day, the earliest first; undated after dated; ties newest first.
static bool dueOrder(const Document& a, const Document& b) {
    const bool aHandedIn = a.handedInAt.has_value(), bHandedIn = b.handedInAt.has_value();
    if (aHandedIn != bHandedIn) return !aHandedIn;
    if (dated(a) != dated(b)) return dated(a);
    if (dated(a) && *a.dueOn != *b.dueOn) return *a.dueOn < *b.dueOn;
    return newerFirst(a, b);
}

// Orders by locale-aware keys computed once per document rather than once per comparison.
static void sortByText(QVector<Document>& docs, const QString& sort) {
    QCollator collator;
    struct Keyed {
        QCollatorSortKey primary, secondary;
        qsizetype index;
    };
    QVector<Keyed> keyed;
    keyed.reserve(docs.size());
    for (qsizetype i = 0; i < docs.size(); ++i) {
        const QString title = displayTitle(docs[i]);
        const QString first = sort == LibrarySortId::Category ? docs[i].category : title;
        keyed.append({collator.sortKey(first), collator.sortKey(title), i});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int c = a.primary.compare(b.primary);
        if (c != 0 || sort != LibrarySortId::Category) return c < 0;
        return a.secondary.compare(b.secondary) < 0;
    });
    QVector<Document> sorted;
    sorted.reserve(docs.size());
    for (const Keyed& k : keyed)
        sorted.append(docs[k.index]);
    docs = std::move(sorted);
}

QVector<Document> visibleDocs(const QVector<Document>& docs, const LibraryQuery& query) {
    QVector<Document> out;
    for (const Document& d : docs)
        if (keptByView(d, query)) out.append(d);

    const bool recentView = query.view == LibraryViewId::Recent;
    if (recentView) {
        std::stable_sort(out.begin(), out.end(), newerFirst);
        if (out.size() > RECENT_LIMIT) out.resize(RECENT_LIMIT);
    }

    if (!query.search.isEmpty()) {
        QVector<Document> found;
        for (const Document& d : out) {
            const QString haystack =
                (d.title + QLatin1Char(' ') + d.name + QLatin1Char(' ') + d.category).toLower();
            if (haystack.contains(query.search)) found.append(d);
        }
        out = std::move(found);
    }

    if (recentView) return out;
    if (query.sort == LibrarySortId::Name || query.sort == LibrarySortId::Category)
        sortByText(out, query.sort);
    else if (query.sort == LibrarySortId::Due)
        std::stable_sort(out.begin(), out.end(), dueOrder);
    else
        std::stable_sort(out.begin(), out.end(), newerFirst);
    return out;
}

} // namespace wn
