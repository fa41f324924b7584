#pragma once
// The one place the user's work is kept: an SQLite file "wispel-notes.sqlite" in the data folder with the
// stores docs, assets, thumbs, categories and settings. Every write has committed when it returns; a failed
// write leaves the data as it was and throws StoreError. Reads that find nothing return std::nullopt.
#include "model/category.h"
#include "model/document.h"
#include "crypto/secret_key.h"
#include "model/settings.h"
#include "model/summary.h"
#include "store/records.h"

#include <QMap>
#include <QSet>
#include <functional>
#include <memory>

namespace wn {

class DocumentStore {
public:
    // Nothing is opened until the first operation; a failed open fails every operation with the same error.
    explicit DocumentStore(const QString& dataDir);
    ~DocumentStore();
    DocumentStore(const DocumentStore&) = delete;
    DocumentStore& operator=(const DocumentStore&) = delete;

    QString databasePath() const;
    // The folder the store keeps its files in.
    QString dataDir() const;
    // The folder the user's fonts are cached in: "fonts" in the data folder.
    QString fontDir() const;

    // Runs `work` as one transaction: every write it makes through this store commits together, or, when it
    // throws, none does. Other threads' store calls wait until it ends.
    void transaction(const std::function<void()>& work);

    // Documents
    std::optional<Document> getDoc(const QString& id);
    QVector<Document> listDocs();
    QVector<Document> listDeletedDocs();
    // The live documents' summaries (with their keys and when their previews were made), in no particular
    // order: what the library needs, read without parsing any document.
    QVector<DocSummary> listSummaries();
    // The summary keys of the documents, live and deleted, whose title, file name or subject, lower-cased,
    // contains `needle` (which the caller has lower-cased); none for an empty needle.
    QSet<qint64> searchDocs(const QString& needle);
    // How many documents each subject name files, live and in Recently deleted, counted without reading them.
    struct FiledCounts {
        QMap<QString, int> live, deleted;
    };
    FiledCounts countFiledDocs();
    // Stamps updatedAt with the current time (on the caller's record) and writes it.
    Document& putDoc(Document& doc);
    // Records what both devices last agreed on, changing nothing else (not even the modification time).
    void setSyncedFingerprint(const QString& id, const QString& fingerprint);
    // Changes a stored document's bookkeeping (favourite, sync switch, hand-in time, due day…) on the record
    // as it is stored now, under the store's lock, so nothing written meanwhile is put back to an older copy.
    // The pages, the encrypted pages, the lock and the subject stay exactly as stored, so this is safe on a
    // document of a closed subject; moving between subjects goes through filing. Stamps the modification
    // time when `stamp`. Returns the record written; nothing when there is no such document.
    std::optional<Document> updateDocFields(const QString& id, const std::function<void(Document&)>& change,
                                            bool stamp = true);
    // The documents open in an editor: a sync pass never takes another device's version in place of one.
    void setOpenInEditor(const QString& id, bool open);
    bool isOpenInEditor(const QString& id);
    // Writes `doc` in place of the stored one unless it is open in an editor (then nothing, and false); the
    // check and the write are one step, so an editor opening it meanwhile reads one or the other whole.
    bool putDocUnlessOpen(Document& doc);
    void softDeleteDoc(const QString& id);
    void restoreDoc(const QString& id);
    void purgeDoc(const QString& id);
    int purgeExpiredDocs();

    // Thumbnails
    std::optional<Thumbnail> getThumb(const QString& docId);
    Thumbnail putThumb(const QString& docId, const QString& dataUrl);

    // Assets
    Asset& putAsset(Asset& asset);
    std::optional<Asset> getAsset(const QString& id);
    int sweepAssets(const QString& docId, const QStringList& referencedIds);
    // Deletes document `docId`'s assets among `ids`; returns how many went.
    int dropAssets(const QString& docId, const QStringList& ids);

    // Categories
    QVector<Category> listCategories();
    Category& putCategory(Category& category);
    // Removes a subject, refiling any document still under it (Recently deleted included) in "Unsorted",
    // all in one transaction. "Unsorted" cannot be removed, nor a locked subject that still files documents.
    void deleteCategory(const QString& id);
    // Renames a subject and refiles its documents under the new name in one transaction. Refuses an empty
    // name, "Unsorted" and a name another subject has (ignoring case).
    Category renameCategory(const QString& id, const QString& name);
    // Gives a subject another colour, changing nothing else of it (a lock made meanwhile stays).
    void recolourCategory(const QString& id, const QString& colour);
    // Moves a subject `steps` places along the store order (negative: earlier), numbering every subject.
    void moveCategory(const QString& id, int steps);
    std::optional<Category> createCategory(const QString& name, const QString& colour = {});
    QMap<QString, QStringList> learnedMap();
    void recordLearning(const QString& categoryName, const QStringList& tokens);

    // Settings
    Settings getSettings();
    Settings putSettings(const QJsonObject& patch);
    // Puts the whole record back to its defaults (fonts, phrases and Drive choices included), stamped `updatedAt`.
    Settings resetSettings(qint64 updatedAt);
    // Keeps the font's id when it has one (its cached files are named by it), else gives it a new one.
    Settings addCustomFont(const CustomFont& font);
    Settings removeCustomFont(const QString& id);

    // Locked subjects. Keys of subjects unlocked in this run live in this object only, never on disk.
    bool isCategoryUnlocked(const QString& categoryId);
    // Encrypts every live document of the subject and writes its lock in one transaction; the subject stays open.
    CategoryKey lockCategory(const QString& categoryId, const QString& password);
    // Nothing for a wrong password or a subject without a lock.
    std::optional<CategoryKey> unlockCategory(const QString& categoryId, const QString& password);
    // Decrypts every document of the subject (Recently Deleted included) and drops the lock, all or nothing.
    void removeCategoryLock(const QString& categoryId, const CategoryKey& key);
    void removeCategoryLockForUnlockedSession(const QString& categoryId);
    // The read every open uses: a locked document comes back with its pages decrypted, or LockedCategoryError.
    std::optional<Document> getDocForOpening(const QString& id);
    // The write every editor path uses: a locked document is stored as a freshly encrypted copy; `doc` keeps
    // its plain pages. Without the key, or given a sealed copy (pages only as ciphertext, which would store
    // no pages at all): LockedCategoryError, nothing written. The sync bookkeeping (`syncedFingerprint`) is
    // the sync pass's and stays as stored.
    void saveDocRespectingLock(Document& doc);

    // Storage health: a local file is always durable; the quota is the free disk space plus what is used.
    bool requestPersistence();
    std::optional<StorageEstimate> storageEstimate();

    struct Impl; // the connection and its lock, shared by the store's source files

private:
    std::unique_ptr<Impl> d;
};

} // namespace wn
