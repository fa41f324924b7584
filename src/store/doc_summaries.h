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
    " (SELECT ifnull(t.generatedAt, 1) FROM thumbs t INDEXED BY thumbs_made WHERE t.docId = s.id)"
    " FROM doc_summaries s WHERE s.deletedAt IS NULL";

// Searches of fewer code points than this read every summary; longer ones go through the index.
inline constexpr int INDEXED_SEARCH_MIN = 3;
// The summary rows whose search text holds `needle` (already lower-cased), the live and the deleted alike.
inline constexpr const char* INDEX_SEARCH = "SELECT rowid FROM doc_search WHERE doc_search MATCH ?";
inline constexpr const char* SCAN_SEARCH = "SELECT n FROM doc_summaries WHERE instr(searchText, ?) > 0";
// The index query for a search text: one quoted phrase, so nothing typed is read as an operator.
QString indexPhrase(const QString& needle);

void createSummaryStores(SQLite::Database& db);
// Writes the summary of `doc` as it is stored, with its deletion time.
void writeSummaryRow(SQLite::Database& db, const Document& doc);
// Runs SUMMARY_SELECT.
QVector<DocSummary> readSummaries(SQLite::Database& db);
// Summarises every document row, reading one at a time.
void fillSummaries(SQLite::Database& db);

} // namespace wn::store
