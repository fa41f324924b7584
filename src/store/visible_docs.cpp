/*
 * Decides which documents the library shows and in what order. A Shelf holds the summaries and
 * works with positions into that list: order() sorts the positions once per sort and caches them,
 * and visible() walks the cached order, filtering by view and search. Changing a document clears
 * the cached orders, so the next call sorts again. The visibleDocs functions wrap this for a
 * single use, and one of them also fetches the summaries and search matches from the store.
 */
#include "store/visible_docs.h"

#include "store/document_store.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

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

// A locked document is left out whatever its count of wrong answers.
bool needsReview(const DocSummary& doc) {
    return !doc.locked && doc.wrongCount > 0;
}

QString displayTitle(const QString& title, const QString& name) {
    return title.isEmpty() ? name : title;
}

QString displayTitle(const DocSummary& doc) {
    return displayTitle(doc.title, doc.name);
}

static bool keptByView(const DocSummary& doc, const LibraryQuery& q) {
    if (q.view == LibraryViewId::Favourites) return doc.favourite;
    if (q.view == LibraryViewId::Wrong) return needsReview(doc);
    if (q.view == LibraryViewId::Category) return doc.category == q.category;
    // Other views keep everything. Recent does not come through here, as Shelf::visible handles it
    // first.
    return true;
}

static bool dated(const DocSummary& d) {
    // An empty due day counts as undated, the same as a missing one.
    return d.dueOn && !d.dueOn->isEmpty();
}

// Newest first; equal times by id.
static bool newerFirst(const DocSummary& a, const DocSummary& b) {
    if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
    return a.id < b.id;
}

// Work still to hand in first; by due day, the earliest first; undated after dated; ties newest first.
static bool dueOrder(const DocSummary& a, const DocSummary& b) {
    const bool aHandedIn = a.handedInAt.has_value(), bHandedIn = b.handedInAt.has_value();
    // This outranks the dates: an undated document still to hand in comes before a dated one
    // already handed in.
    if (aHandedIn != bHandedIn) return !aHandedIn;
    if (dated(a) != dated(b)) return dated(a);
    // The days are compared as text, so their order is that of the strings.
    if (dated(a) && *a.dueOn != *b.dueOn) return *a.dueOn < *b.dueOn;
    return newerFirst(a, b);
}

// Orders by locale-aware keys computed once per document (and once per subject) rather than per comparison.
static QVector<int> orderByText(const QVector<DocSummary>& docs, const QString& sort) {
    QCollator collator;
    const bool bySubject = sort == LibrarySortId::Category;
    QHash<QString, QCollatorSortKey> subjectKeys;
    struct Keyed {
        QCollatorSortKey primary, title;
        int position;
    };
    QVector<Keyed> keyed;
    keyed.reserve(docs.size());
    for (int i = 0; i < docs.size(); ++i) {
        const QCollatorSortKey title = collator.sortKey(displayTitle(docs[i]));
        if (!bySubject) {
            // When sorting by name the title is already the primary key, and the comparison below
            // skips the second one.
            keyed.append({title, title, i});
            continue;
        }
        // Subject keys are shared between documents: 300 documents in 6 subjects need 306 sort
        // keys, not 600.
        auto subject = subjectKeys.find(docs[i].category);
        if (subject == subjectKeys.end())
            subject = subjectKeys.insert(docs[i].category, collator.sortKey(docs[i].category));
        keyed.append({*subject, title, i});
    }
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (const int c = a.primary.compare(b.primary); c != 0) return c < 0;
        if (bySubject)
            if (const int c = a.title.compare(b.title); c != 0) return c < 0;
        // std::sort does not keep equal items in place, so the id settles ties and makes the order
        // repeatable.
        return docs[a.position].id < docs[b.position].id;
    });
    QVector<int> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.append(k.position);
    return out;
}

Shelf::Shelf(QVector<DocSummary> docs) : docs_(std::move(docs)) {}

// The index is built on the first lookup and again after remove() has cleared it. An unknown id
// gives -1, which replace() and remove() treat as nothing to do.
int Shelf::positionOf(const QString& id) const {
    if (positions_.isEmpty())
        for (int i = 0; i < docs_.size(); ++i)
            positions_.insert(docs_[i].id, i);
    return positions_.value(id, -1);
}

void Shelf::replace(const DocSummary& doc) {
    const int at = positionOf(doc.id);
    if (at < 0) return;
    docs_[at] = doc;
    // The document keeps its position, so the id index stays valid, but a new title, subject or
    // date may change where it sorts.
    orders_.clear();
}

void Shelf::remove(const QString& id) {
    const int at = positionOf(id);
    if (at < 0) return;
    docs_.remove(at);
    // Removal shifts the later positions: taking out 2 of 0 to 4 turns 3 and 4 into 2 and 3. Both
    // caches hold positions, so both must go.
    positions_.clear();
    orders_.clear();
}

// Sorts ahead of time, so that a later visible() with this sort finds the order in the cache.
void Shelf::prepare(const QString& sort) const {
    order(sort);
}

// The reference points into the cache, so it must not be kept across replace() or remove(), which
// clear it. Although const, this method adds to the cache when the sort is new.
const QVector<int>& Shelf::order(const QString& sort) const {
    auto it = orders_.find(sort);
    if (it != orders_.end()) return *it;
    QVector<int> positions;
    if (sort == LibrarySortId::Name || sort == LibrarySortId::Category) {
        positions = orderByText(docs_, sort);
    } else {
        positions.resize(docs_.size());
        std::iota(positions.begin(), positions.end(), 0);
        // A sort that is not Name, Subject or Due falls back to newest first.
        const auto less = sort == LibrarySortId::Due ? dueOrder : newerFirst;
        std::sort(positions.begin(), positions.end(), [&](int a, int b) { return less(docs_[a], docs_[b]); });
    }
    return *orders_.insert(sort, std::move(positions));
}

QVector<int> Shelf::visible(const LibraryQuery& query, const QSet<qint64>& found) const {
    const bool recentView = query.view == LibraryViewId::Recent;
    const bool searching = !query.search.isEmpty();
    QVector<int> out;
    if (recentView) {
        // The newest twelve, then the search within them.
        for (int p : order(LibrarySortId::Recent)) {
            if (out.size() == RECENT_LIMIT) break;
            out.append(p);
        }
        // Filtering after the cut means a match that is thirteenth newest does not appear. The
        // query's own sort plays no part in this view.
        if (searching) out.removeIf([&](int p) { return !found.contains(docs_[p].key); });
        return out;
    }
    for (int p : order(query.sort)) {
        const DocSummary& d = docs_[p];
        // `found` counts only while there is search text; without it an empty set hides nothing.
        if (keptByView(d, query) && (!searching || found.contains(d.key))) out.append(p);
    }
    return out;
}

QVector<DocSummary> visibleDocs(const QVector<DocSummary>& docs, const LibraryQuery& query,
                                const QSet<qint64>& found) {
    const Shelf shelf(docs);
    QVector<DocSummary> out;
    for (int p : shelf.visible(query, found))
        out.append(shelf.at(p));
    return out;
}

QVector<DocSummary> visibleDocs(DocumentStore& store, const LibraryQuery& query) {
    const QVector<DocSummary> docs = store.listSummaries();
    // With no search text the store is not asked for matches, and visible() ignores the empty set
    // passed in its place.
    return visibleDocs(docs, query, query.search.isEmpty() ? QSet<qint64>() : store.searchDocs(query.search));
}

} // namespace wn
