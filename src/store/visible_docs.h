#pragma once
// Which documents the library shows, and in what order: the view, the search and the sort. A pure function
// of the records, used by the window and by the command line alike.
#include "model/catalogues.h"
#include "model/document.h"

namespace wn {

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
bool needsReview(const Document& doc);
// The title a person sees: the title, or the file name when the title is empty.
QString displayTitle(const Document& doc);

// Filter by view; in the recent view the newest 12 by modification; then the search (title, file name and
// category); then, outside the recent view, the sort. Name and subject compare by the current locale.
QVector<Document> visibleDocs(const QVector<Document>& docs, const LibraryQuery& query);

} // namespace wn
