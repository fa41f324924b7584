#pragma once
// The steps of bringing a PDF's bytes in, without any view: finding the document by its content, the
// repairs of a reopening, and making, detecting and storing a new document. The window's import and the
// command line's `import` both run these, so both file and store a worksheet identically.
#include "categorise/categorise.h"
#include "model/category.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace wn {

class DocumentStore;

inline const QString IMPORT_FAILED =
    QStringLiteral("Could not open that file. It may be damaged or password-protected.");

// Opens a locked subject for this run (asking its password); false when the user cancels.
using SubjectOpener = std::function<bool(const Category& subject)>;

struct ImportLookup {
    std::optional<Document> doc; // the document with that content, pages readable
    bool cancelled = false;      // its subject is locked and the password was not given
};

// The lock-aware read of the document whose id is `hash`. A closed subject is opened through `open` and read
// again; without `open`, or when the subject cannot be found, the LockedCategoryError goes to the caller.
ImportLookup lookUpImport(DocumentStore& store, const QString& hash, const SubjectOpener& open);

struct Reopened {
    int savedAnswers = 0;  // text objects whose text is not blank
    bool restored = false; // it was in Recently Deleted and is back in the library
};

// A reopening: stores a file reference that came when the document has none or another one (the file was
// found again after a move), keeps a copy of the bytes when neither a reference came nor the document has a
// reference or copy, brings the document back from Recently Deleted (it is being worked on again, and must
// not be purged with its answers), and saves when any of these changed it.
Reopened reopenImport(DocumentStore& store, Document& doc, const QByteArray& bytes, const QString& name,
                      const QString& handle);
// "Reopened with {n} saved answer." / "… answers."
QString reopenedMessage(int savedAnswers);
// "Restored "{title}" from Recently Deleted."
QString restoredMessage(const Document& doc);

struct NewImport {
    Document doc;
    SubjectGuess guess;
};
// A new document from the bytes: pages with sizes and labels, detection, filing on a "high" guess, the kept
// copy when there is no file reference, the record written, then the thumbnail (never fatal). Heavy: run it
// off the interface thread. Throws on a damaged or password-protected PDF.
NewImport importNewDocument(DocumentStore& store, const QByteArray& bytes, const QString& hash,
                            const QString& name, const QString& handle);

} // namespace wn
