#pragma once
// Shared by the store's source files only: the connection, a write transaction and row helpers.
#include "store/document_store.h"

#include <QJsonObject>
#include <QMutex>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace wn::store {

inline constexpr const char* DATABASE_FILE = "wispel-notes.sqlite";
inline constexpr qint64 DAY_MS = 86'400'000;

std::string utf8(const QString& s);
QString text(const SQLite::Column& c);
// Parses a JSON column straight from SQLite's UTF-8 bytes.
QJsonObject parseColumn(const SQLite::Column& c);
QString compact(const QJsonObject& o);

// BEGIN IMMEDIATE … COMMIT; rolled back unless commit() was reached. Inside a transaction already under way
// it is a savepoint of it, so its work commits with the outer one.
class WriteTransaction {
public:
    explicit WriteTransaction(SQLite::Database& db);
    ~WriteTransaction();
    void commit();

private:
    SQLite::Database& db_;
    bool nested_;
    bool done_ = false;
};

// Creates the stores (and the summaries with their search index) on a new database, or upgrades an older layout, inside one transaction.
void openAndUpgrade(SQLite::Database& db);

// Row writers used by several operations (callers hold a transaction when they need one).
void writeDocRow(SQLite::Database& db, const Document& doc);
std::optional<Category> findCategory(const QVector<Category>& cats, const QString& id);
void writeCategoryRow(SQLite::Database& db, const Category& cat);
void writeThumbRow(SQLite::Database& db, const Thumbnail& thumb);
void writeSettingsRow(SQLite::Database& db, const QJsonObject& settings);
void seedDefaults(SQLite::Database& db);

} // namespace wn::store

namespace wn {

struct DocumentStore::Impl {
    QString dataDir;
    QString path;
    QRecursiveMutex mutex;
    std::unique_ptr<SQLite::Database> db;
    std::optional<std::string> openError;
    QMap<QString, CategoryKey> sessionKeys; // category id → key, for this run only
    QMap<QString, int> openInEditor;        // document id → how many editors hold it

    // The shared connection, opened (and upgraded) on first use.
    SQLite::Database& conn();
};

namespace store {

// Runs `op` on the shared connection under the store's lock; SQLite's own failures come out as StoreError,
// every other error as it was.
template <typename F> auto guarded(DocumentStore::Impl& d, F op) {
    QMutexLocker lock(&d.mutex);
    try {
        return op(d.conn());
    } catch (const StoreError&) {
        throw;
    } catch (const SQLite::Exception& e) {
        throw StoreError(std::string("The library could not be saved or read: ") + e.what());
    }
}

} // namespace store
} // namespace wn
