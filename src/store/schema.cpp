// Creating the stores and upgrading the older layouts.
//   version 1: docs(hash, json) holding the first record shape
//   version 2: docs, assets, thumbs, categories (no settings)
//   version 3: version 2 plus settings
//   version 4: version 3 plus the documents' summaries and their search index
#include "model/catalogues.h"
#include "model/ids.h"
#include "store/doc_summaries.h"
#include "store/store_internal.h"
#include "store/upgrade_v1.h"

#include <sqlite3.h>

namespace wn::store {

static void createStores(SQLite::Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS docs (id TEXT PRIMARY KEY, updatedAt INTEGER, category TEXT,"
            " deletedAt INTEGER, json TEXT NOT NULL)");
    db.exec("CREATE INDEX IF NOT EXISTS docs_updatedAt ON docs(updatedAt)");
    db.exec("CREATE INDEX IF NOT EXISTS docs_category ON docs(category)");
    db.exec("CREATE TABLE IF NOT EXISTS assets (id TEXT PRIMARY KEY, docId TEXT, mime TEXT, name TEXT,"
            " width INTEGER, height INTEGER, blob BLOB)");
    db.exec("CREATE INDEX IF NOT EXISTS assets_docId ON assets(docId)");
    db.exec("CREATE TABLE IF NOT EXISTS thumbs (docId TEXT PRIMARY KEY, dataUrl TEXT, generatedAt INTEGER)");
    // Which documents have a preview, and since when, read without touching the images.
    db.exec("CREATE INDEX IF NOT EXISTS thumbs_made ON thumbs(docId, generatedAt)");
    db.exec("CREATE TABLE IF NOT EXISTS categories (id TEXT PRIMARY KEY, json TEXT NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS settings (id TEXT PRIMARY KEY, json TEXT NOT NULL)");
    createSummaryStores(db);
}

void seedDefaults(SQLite::Database& db) {
    for (const DefaultCategory& d : DEFAULT_CATEGORIES()) {
        Category c;
        c.id = newId();
        c.name = d.name;
        c.colour = d.colour;
        c.order = d.order;
        c.builtin = true;
        writeCategoryRow(db, c);
    }
}

static void writeDefaultSettings(SQLite::Database& db) { writeSettingsRow(db, defaultSettings().toJson()); }

static int userVersion(SQLite::Database& db) { return db.execAndGet("PRAGMA user_version").getInt(); }

static bool hasTable(SQLite::Database& db, const char* name) {
    SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.bind(1, name);
    return q.executeStep();
}

// The first layout kept documents under their content hash.
static bool isFirstLayout(SQLite::Database& db) {
    SQLite::Statement q(db, "SELECT 1 FROM pragma_table_info('docs') WHERE name = 'hash' AND pk = 1");
    return q.executeStep();
}

static void upgrade(SQLite::Database& db);

void openAndUpgrade(SQLite::Database& db) {
    try {
        upgrade(db);
    } catch (const SQLite::Exception& e) {
        // Only another instance that holds the file locked stops the opening steps from starting.
        if (e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED)
            throw StoreError("Another tab is holding an older version open.");
        throw;
    }
}

static void upgrade(SQLite::Database& db) {
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
    // Freed pages are zeroed, so plain pages of a subject locked later leave nothing behind in the file.
    db.exec("PRAGMA secure_delete = ON");
    static const char* newer = "This library was saved by a newer version of Wispel Notes. Update the program to open it.";
    const int version = userVersion(db);
    if (version == SCHEMA_VERSION) return;
    if (version > SCHEMA_VERSION) throw StoreError(newer);

    WriteTransaction tx(db);
    // Another instance may have upgraded while this one waited: read again under the lock.
    const int current = userVersion(db);
    if (current == SCHEMA_VERSION) return; // nothing written: the rollback ends the transaction
    if (current > SCHEMA_VERSION) throw StoreError(newer);
    if (current == 0 && !hasTable(db, "docs")) {
        createStores(db);
        seedDefaults(db);
        writeDefaultSettings(db);
    } else if (current == 1 || isFirstLayout(db)) {
        upgradeFirstLayout(db, [&] {
            createStores(db);
            seedDefaults(db);
        });
        writeDefaultSettings(db);
    } else {
        createStores(db);
        if (current == 2 || (current == 0 && !hasTable(db, "settings"))) writeDefaultSettings(db);
        fillSummaries(db);
    }
    db.exec(("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str());
    tx.commit();
}

} // namespace wn::store
