#pragma once
// Which documents the library shows, and in what order: the view, the search and the sort, worked out from
// the documents' summaries and the store's search, for the window and the command line alike.
#include "model/catalogues.h"
#include "model/summary.h"

#include <QHash>
#include <QSet>

namespace wn {

class DocumentStore;

inline constexpr int RECENT_LIMIT = 12;

namespace LibraryViewId {
inline const QString All = QStringLiteral("all");
inline const QString Recent = QStringLiteral("recent");
inline const QString Favourites = QStringLiteral("favourites");
inline const QString Wrong = QStringLiteral("wrong");
inline const QString Category = QStringLiteral("category");
} // namespace LibraryViewId

namespace LibrarySortId {
inline const QString Recent = QStringLiteral("recent");
inline const QString Due = QStringLiteral("due");
inline const QString Name = QStringLiteral("name");
inline const QString Category = QStringLiteral("category");
} // namespace LibrarySortId

// The sort control's choices, in order: "Last opened", "Due next", "Name", "Subject".
const QVector<CatalogueEntry>& SORT_OPTIONS();

struct LibraryQuery {
    QString view = LibraryViewId::All; // all, recent, favourites, wrong or category
    QString category;                  // the category's name, in the category view
    QString search;                    // trimmed and lower-cased; empty means no search
    QString sort = LibrarySortId::Recent;
};

// Search text as the library keeps it: trimmed and lower-cased.
QString normaliseSearch(const QString& text);
// A document that is not locked and has at least one answer marked wrong ("To review").
bool needsReview(const DocSummary& doc);
// The title a person sees: the title, or the file name when the title is empty.
QString displayTitle(const QString& title, const QString& name);
QString displayTitle(const DocSummary& doc);

// The library's documents with each sort's order worked out once, on first need, so that a change of view,
// search or sort only walks an order. Every order ends with the id, so equal keys always come out alike.
class Shelf {
  public:
    Shelf() = default;
    explicit Shelf(QVector<DocSummary> docs);

    const QVector<DocSummary>& docs() const { return docs_; }
    qsizetype size() const { return docs_.size(); }
    const DocSummary& at(int position) const { return docs_[position]; }
    // -1 when no document has the id.
    int positionOf(const QString& id) const;
    // Puts a changed summary in place of the one with its id.
    void replace(const DocSummary& doc);
    void remove(const QString& id);
    // Works out a sort's order now (a loader does it off the interface thread).
    void prepare(const QString& sort) const;

    // Filter by view; in the recent view the newest 12 by modification; then, when searching, only the keys
    // in `found`; then, outside the recent view, the sort. Name and subject compare by the current locale.
    // Positions on the shelf, in the order shown.
    QVector<int> visible(const LibraryQuery& query, const QSet<qint64>& found) const;

  private:
    const QVector<int>& order(const QString& sort) const;

    QVector<DocSummary> docs_;
    mutable QHash<QString, int> positions_;       // id → position, made on first need
    mutable QHash<QString, QVector<int>> orders_; // sort → every position in its order
};

QVector<DocSummary> visibleDocs(const QVector<DocSummary>& docs, const LibraryQuery& query,
                                const QSet<qint64>& found);
// The store's live documents as the library would show them.
QVector<DocSummary> visibleDocs(DocumentStore& store, const LibraryQuery& query);

} // namespace wn
