// Password-locked subjects: locking, unlocking and removing locks, and the lock-aware read and save.
#include "crypto/crypto.h"
#include "model/ids.h"
#include "store/store_internal.h"

namespace wn {

using namespace store;

namespace store {

std::optional<Category> findCategory(const QVector<Category>& cats, const QString& id) {
    for (const Category& c : cats)
        if (c.id == id) return c;
    return std::nullopt;
}

} // namespace store

static std::optional<Category> categoryNamed(const QVector<Category>& cats, const QString& name) {
    for (const Category& c : cats)
        if (c.name == name) return c;
    return std::nullopt;
}

// Once a subject's documents change form, old versions of their pages must not linger in the write-ahead log.
static void dropOldPageVersions(SQLite::Database& db) {
    try {
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::exception&) {
        // The next checkpoint clears them; the lock itself has committed.
    }
}

bool DocumentStore::isCategoryUnlocked(const QString& categoryId) {
    QMutexLocker lock(&d->mutex);
    return d->sessionKeys.contains(categoryId);
}

CategoryKey DocumentStore::lockCategory(const QString& categoryId, const QString& password) {
    return guarded(*d, [&](SQLite::Database& db) {
        std::optional<Category> cat = findCategory(listCategories(), categoryId);
        if (!cat) throw StoreError("Subject not found.");
        // A second lock would strand documents encrypted under the first key.
        if (cat->lock) throw StoreError("This subject is already locked.");
        CategoryKey key;
        cat->lock = createLock(password, &key);
        const QVector<Document> docs = listDocs();
        // Every document and the lock record change together: an interruption leaves the old state whole.
        WriteTransaction tx(db);
        for (Document doc : docs) {
            if (doc.category != cat->name || doc.locked) continue;
            doc.pagesCipher = encryptPages(key, doc.pages);
            doc.pages.clear();
            doc.locked = true;
            doc.updatedAt = nowMs();
            writeDocRow(db, doc);
        }
        writeCategoryRow(db, *cat);
        tx.commit();
        d->sessionKeys.insert(categoryId, key);
        dropOldPageVersions(db);
        return key;
    });
}

std::optional<CategoryKey> DocumentStore::unlockCategory(const QString& categoryId, const QString& password) {
    const std::optional<Category> cat = findCategory(listCategories(), categoryId);
    if (!cat || !cat->lock || !checkPassword(*cat->lock, password)) return std::nullopt;
    const CategoryKey key = deriveCategoryKey(*cat->lock, password);
    QMutexLocker lock(&d->mutex);
    d->sessionKeys.insert(categoryId, key);
    return key;
}

void DocumentStore::removeCategoryLock(const QString& categoryId, const CategoryKey& key) {
    guarded(*d, [&](SQLite::Database& db) {
        std::optional<Category> cat = findCategory(listCategories(), categoryId);
        if (!cat || !cat->lock) return 0;
        const QVector<Document> docs = listDocs() + listDeletedDocs();
        WriteTransaction tx(db);
        for (Document doc : docs) {
            if (doc.category != cat->name || !doc.locked) continue;
            // A document that does not decrypt stops the whole removal: nothing is half-unlocked.
            if (doc.pagesCipher) doc.pages = decryptPages(key, *doc.pagesCipher);
            doc.pagesCipher.reset();
            doc.locked = false;
            doc.updatedAt = nowMs();
            writeDocRow(db, doc);
        }
        cat->lock.reset();
        writeCategoryRow(db, *cat);
        tx.commit();
        d->sessionKeys.remove(categoryId);
        dropOldPageVersions(db);
        return 0;
    });
}

void DocumentStore::removeCategoryLockForUnlockedSession(const QString& categoryId) {
    QMutexLocker lock(&d->mutex);
    if (!d->sessionKeys.contains(categoryId)) throw StoreError("This subject needs to be unlocked first.");
    removeCategoryLock(categoryId, d->sessionKeys.value(categoryId));
}

// The key of the subject a locked document is filed under, or LockedCategoryError.
static CategoryKey keyFor(DocumentStore& store, DocumentStore::Impl& d, const Document& doc) {
    const std::optional<Category> cat = categoryNamed(store.listCategories(), doc.category);
    QMutexLocker lock(&d.mutex);
    if (!cat || !d.sessionKeys.contains(cat->id))
        throw LockedCategoryError(cat ? std::optional<QString>(cat->id) : std::nullopt, doc.category);
    return d.sessionKeys.value(cat->id);
}

std::optional<Document> DocumentStore::getDocForOpening(const QString& id) {
    std::optional<Document> doc = getDoc(id);
    if (!doc || !doc->locked) return doc;
    const CategoryKey key = keyFor(*this, *d, *doc);
    if (doc->pagesCipher) doc->pages = decryptPages(key, *doc->pagesCipher);
    return doc;
}

void DocumentStore::saveDocRespectingLock(Document& doc) {
    QMutexLocker lock(&d->mutex); // the stored bookkeeping read and the write are one step
    // A copy holding its pages only as ciphertext has none to seal: writing it would store an empty document.
    if (isSealed(doc)) {
        const std::optional<Category> subject = categoryNamed(listCategories(), doc.category);
        throw LockedCategoryError(subject ? std::optional<QString>(subject->id) : std::nullopt, doc.category);
    }
    // Agreement with the other device is recorded by the sync pass, which may have run since `doc` was read.
    const std::optional<Document> stored = getDoc(doc.id);
    if (stored) doc.syncedFingerprint = stored->syncedFingerprint;
    // A subject locked since this copy of the document was read locks it too: its pages are never written in
    // plain form into a locked subject.
    const std::optional<Category> subject = categoryNamed(listCategories(), doc.category);
    if (!doc.locked && !(subject && subject->lock)) {
        putDoc(doc);
        return;
    }
    const CategoryKey key = keyFor(*this, *d, doc);
    Document sealed = doc;
    sealed.locked = true;
    sealed.pagesCipher = encryptPages(key, doc.pages);
    sealed.pages.clear();
    putDoc(sealed);
    doc.updatedAt = sealed.updatedAt;
}

} // namespace wn
