#include "sync/sync_documents.h"

#include "model/catalogues.h"
#include "store/document_store.h"
#include "sync/fingerprint.h"
#include "sync/sync_index.h"
#include "sync/sync_pass.h"
#include "sync/sync_record.h"

namespace wn {

static QString docFile(const QString& id) {
    return QStringLiteral("doc-%1.json").arg(id);
}

static QString shownTitle(const Document& d) {
    return d.title.isEmpty() ? stripExtension(d.name) : d.title;
}

// The record a document's file holds; nothing when there is no file, or it holds no record of that document.
static std::optional<ReceivedRecord> recordIn(const std::optional<SyncFile>& file, const QString& id) {
    const std::optional<QJsonObject> content = file ? file->object() : std::nullopt;
    return content ? receivedRecord(*content, id) : std::nullopt;
}

namespace {

class DocumentSync {
  public:
    DocumentSync(DocumentStore& store, SyncDrive& drive, const std::function<void(const QString&)>& progress,
                 const std::function<qint64()>& now, SyncResult& result)
        : store_(store), drive_(drive), progress_(progress), now_(now), result_(result),
          index_(SyncIndex::read(drive)) {
        // Nothing comes in, in the clear, under a subject locked on this device.
        for (const Category& c : store.listCategories())
            if (c.lock) lockedSubjects_.insert(c.name);
    }

    void run() {
        const QVector<DocSummary> summaries = store_.listSummaries();
        QSet<QString> live;
        for (const DocSummary& s : summaries) {
            live.insert(s.id);
            if (s.sync && !s.locked) reconcile(s.id);
        }
        for (const QString& id : index_.ids())
            // Deleted on this device: left in Recently deleted, not brought back over.
            if (!live.contains(id) && !store_.getDoc(id)) fetch(id);
        index_.write(drive_);
    }

  private:
    // Brings the document and its file on Drive into step.
    void reconcile(const QString& id) {
        for (int attempt = 0; attempt < SYNC_ATTEMPTS; ++attempt) {
            const std::optional<Document> doc = store_.getDoc(id);
            if (!doc || !doc->sync || doc->deletedAt || doc->locked) return;
            const QString print = fingerprint(*doc);
            const QString agreed = doc->syncedFingerprint.value_or(QString());
            // Nothing new here, and nothing new there as far as the index knows: no transfer.
            if (attempt == 0 && print == agreed && index_.fingerprint(id) == print) return;
            const std::optional<SyncFile> file = drive_.read(docFile(id));
            const std::optional<ReceivedRecord> theirs = recordIn(file, id);
            if (theirs && theirs->print == print) {
                if (agreed != print) store_.setSyncedFingerprint(id, print);
                index_.note(id, print, doc->updatedAt);
                return;
            }
            // Made from this very version: nothing here is lost by taking it in place.
            if (theirs && theirs->base == print && !lockedSubjects_.contains(theirs->doc.category)) {
                takeInPlace(print, *theirs);
                return;
            }
            // Unless theirs is the version both last agreed on, both changed since, or what theirs was made
            // from is unknown: theirs is kept beside this one.
            if (theirs && theirs->print != agreed) keep(*doc, *theirs);
            progress_(QStringLiteral("Sending %1…").arg(shownTitle(*doc)));
            const std::optional<QString> base = theirs ? std::optional(theirs->print) : std::nullopt;
            // Another device wrote the file since it was read: looked at again.
            if (!drive_.replace(docFile(id), documentFile(*doc, base), file)) continue;
            store_.setSyncedFingerprint(id, print);
            index_.note(id, print, doc->updatedAt ? doc->updatedAt : now_());
            ++result_.pushed;
            return;
        }
    }

    void takeInPlace(const QString& print, const ReceivedRecord& theirs) {
        std::optional<Document> taken;
        store_.transaction([&] {
            const std::optional<Document> mine = store_.getDoc(theirs.doc.id);
            // Changed here since it was read: the next pass keeps both.
            if (!mine || mine->deletedAt || mine->locked || fingerprint(*mine) != print) return;
            const QString asset = mine->source ? mine->source->assetId : QString();
            taken = takenInPlace(theirs.doc, *mine, !asset.isEmpty() && store_.getAsset(asset));
            taken->syncedFingerprint = theirs.print;
            // Open in the editor: left for a pass after it closes.
            if (!store_.putDocUnlessOpen(*taken)) taken.reset();
        });
        if (!taken) return;
        index_.note(taken->id, theirs.print, taken->updatedAt);
        ++result_.pulled;
    }

    // Saves the other device's version as a document of its own, unless this very version is kept already.
    void keep(const Document& mine, const ReceivedRecord& theirs) {
        Document copy = theirs.doc;
        const QString title = copy.title.isEmpty() ? (copy.name.isEmpty() ? QStringLiteral("Worksheet")
                                                                          : stripExtension(copy.name))
                                                   : copy.title;
        copy.title = title + QStringLiteral(" (from your other device)");
        copy.sync = false;
        copy.syncedFingerprint.reset();
        copy.deletedAt.reset();
        if (lockedSubjects_.contains(copy.category)) copy.category = UNSORTED;
        const QString print = fingerprint(copy);
        // A second conflict never overwrites the first copy: it gets a number of its own.
        copy.id = mine.id + QStringLiteral("-other");
        for (int n = 2; const std::optional<Document> earlier = store_.getDoc(copy.id); ++n) {
            if (fingerprint(*earlier) == print) return;
            copy.id = mine.id + QStringLiteral("-other-%1").arg(n);
        }
        store_.putDoc(copy);
        result_.conflicts.append(copy.title);
    }

    void fetch(const QString& id) {
        progress_(QStringLiteral("Fetching a document from your other device…"));
        // Only the document the index names, and never over one this device has.
        const std::optional<ReceivedRecord> theirs = recordIn(drive_.read(docFile(id)), id);
        if (!theirs || lockedSubjects_.contains(theirs->doc.category)) return;
        Document fetched = theirs->doc;
        fetched.sync = true;
        fetched.syncedFingerprint = theirs->print;
        fetched.deletedAt.reset();
        bool added = false;
        store_.transaction([&] {
            if (store_.getDoc(id)) return;
            store_.putDoc(fetched);
            added = true;
        });
        if (!added) return;
        index_.note(id, theirs->print, fetched.updatedAt);
        ++result_.pulled;
    }

    DocumentStore& store_;
    SyncDrive& drive_;
    const std::function<void(const QString&)>& progress_;
    const std::function<qint64()>& now_;
    SyncResult& result_;
    SyncIndex index_;
    QSet<QString> lockedSubjects_;
};

} // namespace

void syncDocuments(DocumentStore& store, SyncDrive& drive,
                   const std::function<void(const QString&)>& progress, const std::function<qint64()>& now,
                   SyncResult& result) {
    DocumentSync(store, drive, progress, now, result).run();
}

} // namespace wn
