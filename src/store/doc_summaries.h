#pragma once
// The summary kept beside every document (table doc_summaries, one row per docs row, written in the same
// transaction) and its search index (doc_search: every three-character run of the lower-cased title, file
// name and subject, kept in step by triggers).
#include "model/summary.h"

namespace SQLite {
class Database;
}

namespace wn::store {

// The columns a library card needs, for the live documents, in no particular order; what listSummaries reads.
inline constexpr const char* SUMMARY_SELECT =
    "SELECT s.n, s.id, s.title, s.name, s.category, s.sourceKind, s.favourite, s.sync, s.locked, s.categoryLocked,"
    " s.updatedAt, s.dueOn, s.handedInAt, s.confidence, s.phrases, s.pageCount, s.answeredCount, s.wrongCount,"
    " (SELECT max(ifnull(t.generatedAt, 1), 1) FROM thumbs t INDEXED BY thumbs_made WHERE t.docId = s.id)"
    " FROM doc_summaries s WHERE s.deletedAt IS NULL";

// The query for the summary rows whose search text holds `needle` (already lower-cased), the live and the
// deleted alike, with the one text to bind. Three code points or more go through the index as one quoted
// phrase, so nothing typed is read as an operator; shorter ones, which the index cannot hold, read every row.
struct SearchQuery {
    const char* sql;
    QByteArray bound;
};
SearchQuery searchQuery(const QString& needle);

void createSummaryStores(SQLite::Database& db);
// Writes the summary of `doc` as it is stored, with its deletion time.
void writeSummaryRow(SQLite::Database& db, const Document& doc);
// Runs SUMMARY_SELECT.
QVector<DocSummary> readSummaries(SQLite::Database& db);
// Summarises every document row, reading one at a time.
void fillSummaries(SQLite::Database& db);

} // namespace wn::store
