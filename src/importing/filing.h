#pragma once
// Filing a document under a subject, as the sorting and info dialogs do it: creating the subject when it is
// new, retitling, re-filing, the due date, the subject's colour, and teaching the subject the document's
// words.
#include "model/document.h"

#include <functional>
#include <optional>

namespace wn {

class DocumentStore;
struct Category;

struct FilingResult {
    QString title;    // trimmed; empty keeps the old title
    QString category; // a subject name
    QString colour;   // a colour id, or empty when no swatch was clicked
    bool isNew = false;
    std::optional<QString> dueOn; // info dialog only: "" clears the date; none leaves it alone
};

// Asks for a locked subject's password and opens it for this run; false when the user cancels.
using PasswordHook = std::function<bool(const Category& subject)>;

// Files `doc` and saves it. `doc` is either the library's stored record (a locked one keeps its pages
// encrypted) or the document open in the workspace (saved through the lock-respecting save). Moving a locked
// document, or moving into a locked subject, never leaves pages bound to a key their subject does not hold:
// the pages are read with the old subject's key and stored under the new subject's rules, asking for either
// password through `askPassword` when that subject is closed. False, with nothing changed, when a password
// was cancelled. Store failures throw.
bool fileDocument(DocumentStore& store, Document& doc, const FilingResult& result,
                  const PasswordHook& askPassword);

} // namespace wn
