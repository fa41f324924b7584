#include "importing/filing.h"

#include "categorise/learning.h"
#include "model/category.h"
#include "store/document_store.h"

namespace wn {

static std::optional<Category> findSubject(DocumentStore& store, const QString& name,
                                           Qt::CaseSensitivity cs) {
    for (const Category& c : store.listCategories())
        if (c.name.compare(name, cs) == 0) return c;
    return std::nullopt;
}

bool fileDocument(DocumentStore& store, Document& doc, const FilingResult& result,
                  const PasswordHook& askPassword) {
    // A subject is usable when it has no lock or its key is in this run's memory.
    auto ensureOpen = [&](const std::optional<Category>& subject) {
        if (!subject || !subject->lock || store.isCategoryUnlocked(subject->id)) return true;
        return askPassword && askPassword(*subject) && store.isCategoryUnlocked(subject->id);
    };

    // A new subject whose name already exists (in any letter case) is that subject.
    std::optional<Category> target =
        findSubject(store, result.category, result.isNew ? Qt::CaseInsensitive : Qt::CaseSensitive);
    const QString subjectName = target ? target->name : result.category;
    const bool moving = subjectName != doc.category;
    // The library's copy of a locked document carries its pages only as ciphertext.
    const bool cipherOnly = isSealed(doc);
    const bool targetLocked = target && target->lock;

    // Every password is asked for before anything changes, so a cancel leaves everything as it was.
    QVector<Page> pages = doc.pages;
    if (moving) {
        if (doc.locked) {
            if (!ensureOpen(findSubject(store, doc.category, Qt::CaseSensitive))) return false;
            if (cipherOnly) {
                const std::optional<Document> open = store.getDocForOpening(doc.id);
                if (!open) throw StoreError("Document not found.");
                pages = open->pages;
            }
        }
        if (targetLocked && !ensureOpen(target)) return false;
    } else if (doc.locked && !cipherOnly && !ensureOpen(target)) {
        return false;
    }

    // The new subject, the document, the subject's colour and the learnt words are one change: all of it
    // is stored, or none of it. The caller's record is left as it was when the change fails.
    const Document before = doc;
    try {
        store.transaction([&] {
            if (!target) {
                target = store.createCategory(subjectName, result.colour);
                if (!target) throw StoreError("A subject needs a name.");
            }

            if (!result.title.trimmed().isEmpty()) doc.title = result.title.trimmed();
            doc.category = target->name;
            doc.categoryLocked = true;
            if (result.dueOn) {
                if (result.dueOn->isEmpty())
                    doc.dueOn.reset();
                else
                    doc.dueOn = *result.dueOn;
            }

            if (moving && (doc.locked || targetLocked)) {
                // Re-encrypt under the new subject's key, or store plainly when it has no lock.
                Document moved = doc;
                moved.pages = pages;
                moved.locked = targetLocked;
                moved.pagesCipher.reset();
                if (targetLocked)
                    store.saveDocRespectingLock(moved);
                else
                    store.putDoc(moved);
                if (cipherOnly) {
                    const std::optional<Document> stored = store.getDoc(doc.id);
                    if (stored) doc = *stored;
                } else {
                    doc = moved;
                }
            } else if (doc.locked && !cipherOnly) {
                store.saveDocRespectingLock(doc);
            } else if (cipherOnly) {
                // Only what the dialog changes, on the record as stored: its sealed pages stay as they are.
                const Document chosen = doc;
                const std::optional<Document> written = store.updateDocFields(doc.id, [&chosen](Document& d) {
                    d.title = chosen.title;
                    d.categoryLocked = chosen.categoryLocked;
                    d.dueOn = chosen.dueOn;
                });
                if (!written) throw StoreError("Document not found.");
                doc = *written;
            } else {
                store.putDoc(doc);
            }

            if (!result.colour.isEmpty() && result.colour != target->colour) {
                Category recoloured = *target;
                recoloured.colour = result.colour;
                store.putCategory(recoloured);
            }
            store.recordLearning(target->name, learnableTokens(doc.name, doc.title));
        });
    } catch (...) {
        doc = before;
        throw;
    }
    return true;
}

} // namespace wn
