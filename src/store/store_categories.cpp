// Subjects: listing in order, creating without duplicates, and the vocabulary learnt from filing.
#include "model/catalogues.h"
#include "model/ids.h"
#include "store/store_internal.h"

#include <algorithm>

namespace wn {

using namespace store;

namespace store {

// Replaces the whole row, so `cat` must carry every field worth keeping. It opens no transaction:
// the callers that pair it with other writes hold a WriteTransaction around it.
void writeCategoryRow(SQLite::Database& db, const Category& cat) {
    SQLite::Statement q(db, "INSERT OR REPLACE INTO categories (id, json) VALUES (?, ?)");
    q.bind(1, utf8(cat.id));
    q.bind(2, utf8(compact(cat.toJson())));
    q.exec();
}

} // namespace store

// Other methods call this from inside their own guarded() block. That works because the store's
// mutex is recursive, and the read goes through the same connection, so it sees their uncommitted
// rows too.
QVector<Category> DocumentStore::listCategories() {
    return guarded(*d, [](SQLite::Database& db) {
        QVector<Category> out;
        SQLite::Statement q(db, "SELECT json FROM categories ORDER BY id");
        while (q.executeStep()) out.append(Category::fromJson(parseColumn(q.getColumn(0))));
        // The query delivers the rows by id, and a stable sort keeps that order among equal
        // sortOrder() values, so ties list the same way each time.
        std::stable_sort(out.begin(), out.end(),
                         [](const Category& a, const Category& b) { return a.sortOrder() < b.sortOrder(); });
        return out;
    });
}

// A missing id is filled into the caller's own object, which is also what comes back by reference.
// Names are not compared here: createCategory and renameCategory look for duplicates before they
// write.
Category& DocumentStore::putCategory(Category& category) {
    if (category.id.isEmpty()) category.id = newId();
    guarded(*d, [&](SQLite::Database& db) {
        writeCategoryRow(db, category);
        return 0;
    });
    return category;
}

// The first `n` characters, never splitting a character outside the basic plane.
static QString firstChars(const QString& s, int n) {
    QString out;
    int count = 0;
    for (int i = 0; i < s.size() && count < n; ++i, ++count) {
        out.append(s[i]);
        // A surrogate pair is copied whole and counts once: with n = 3, two letters followed by an
        // emoji give three characters in four UTF-16 units.
        if (s[i].isHighSurrogate() && i + 1 < s.size()) out.append(s[++i]);
    }
    return out;
}

// Every document (Recently deleted included) filed under `name`, refiled under `to`; pages untouched.
static void refileDocs(SQLite::Database& db, const QString& name, const QString& to) {
    // The matches are gathered in full before the first write, so no row is rewritten while the
    // SELECT is still stepping through the table.
    QVector<Document> docs;
    SQLite::Statement q(db, "SELECT json FROM docs WHERE category = ?");
    q.bind(1, utf8(name));
    while (q.executeStep()) docs.append(Document::fromJson(parseColumn(q.getColumn(0))));
    for (Document& doc : docs) {
        doc.category = to;
        doc.updatedAt = nowMs(); // so sync sees the change
        writeDocRow(db, doc);
    }
}

static int docsFiledUnder(SQLite::Database& db, const QString& name) {
    SQLite::Statement q(db, "SELECT COUNT(*) FROM docs WHERE category = ?");
    q.bind(1, utf8(name));
    // COUNT(*) yields a row even when nothing matches, so the result of the step needs no check.
    q.executeStep();
    return q.getColumn(0).getInt();
}

// Refiling the documents and deleting the row share one transaction, so a failure part-way leaves
// the subject and its documents as they were. An unknown id is no error: the early return lets the
// destructor end the transaction.
void DocumentStore::deleteCategory(const QString& id) {
    guarded(*d, [&](SQLite::Database& db) {
        WriteTransaction tx(db);
        const std::optional<Category> cat = findCategory(listCategories(), id);
        if (!cat) return 0;
        if (cat->name == UNSORTED) throw StoreError("\"Unsorted\" can't be locked or removed.");
        // A locked subject's documents are sealed with its key: they cannot simply change subject.
        if (cat->lock && docsFiledUnder(db, cat->name) > 0)
            throw StoreError("Move or delete its documents first");
        // Documents point to their subject by name, not by id, so they must move before the name
        // disappears. For a locked subject this finds nothing, as the check above has thrown if it
        // holds documents.
        refileDocs(db, cat->name, UNSORTED);
        SQLite::Statement q(db, "DELETE FROM categories WHERE id = ?");
        q.bind(1, utf8(id));
        q.exec();
        tx.commit();
        return 0;
    });
}

Category DocumentStore::renameCategory(const QString& id, const QString& name) {
    // The second trim is for a cut that ends on a space: with a limit of 5, "Math homework"
    // becomes "Math " and then "Math".
    const QString clean = firstChars(name.trimmed(), MAX_CATEGORY_NAME).trimmed();
    if (clean.isEmpty()) throw StoreError("A subject needs a name.");
    return guarded(*d, [&](SQLite::Database& db) {
        WriteTransaction tx(db);
        const QVector<Category> cats = listCategories();
        std::optional<Category> cat = findCategory(cats, id);
        if (!cat) throw StoreError("That subject no longer exists.");
        if (cat->name == UNSORTED) throw StoreError("\"Unsorted\" can't be renamed.");
        // The subject itself is skipped, so a change of case alone, "maths" to "Maths", is
        // accepted while a clash with another subject is refused.
        for (const Category& other : cats)
            if (other.id != id && other.name.compare(clean, Qt::CaseInsensitive) == 0)
                throw StoreError(QStringLiteral("There is already a subject called \"%1\".")
                                     .arg(other.name)
                                     .toStdString());
        // Must run while `cat->name` still holds the old name, since that is what finds the
        // documents.
        refileDocs(db, cat->name, clean);
        cat->name = clean;
        writeCategoryRow(db, *cat);
        tx.commit();
        return *cat;
    });
}

// The row is read again inside the transaction, so only the colour differs from what is stored at
// that moment. The colour text is saved as given.
void DocumentStore::recolourCategory(const QString& id, const QString& colour) {
    guarded(*d, [&](SQLite::Database& db) {
        WriteTransaction tx(db);
        std::optional<Category> cat = findCategory(listCategories(), id);
        if (!cat) throw StoreError("That subject no longer exists.");
        cat->colour = colour;
        writeCategoryRow(db, *cat);
        tx.commit();
        return 0;
    });
}

void DocumentStore::moveCategory(const QString& id, int steps) {
    guarded(*d, [&](SQLite::Database& db) {
        WriteTransaction tx(db);
        QVector<Category> cats = listCategories();
        const auto at = std::find_if(cats.begin(), cats.end(), [&](const Category& c) { return c.id == id; });
        if (at == cats.end()) return 0;
        const qsizetype from = at - cats.begin();
        // A step past either end stops there: in a list of four, position 1 moved by 5 lands on 3,
        // and moved by -3 lands on 0.
        cats.move(from, std::clamp<qsizetype>(from + steps, 0, cats.size() - 1));
        for (qsizetype i = 0; i < cats.size(); ++i) {
            // Orders are renumbered to match positions, and rows that already agree are not
            // written. With orders 0 to 3, moving the third subject to the front rewrites three
            // rows and leaves the last alone.
            if (cats[i].order == double(i)) continue;
            cats[i].order = double(i);
            writeCategoryRow(db, cats[i]);
        }
        tx.commit();
        return 0;
    });
}

// A name that already exists in another case returns the stored subject unchanged, and the colour
// passed in is then ignored. An empty result means the name was blank.
std::optional<Category> DocumentStore::createCategory(const QString& name, const QString& colour) {
    const QString clean = firstChars(name.trimmed(), MAX_CATEGORY_NAME).trimmed();
    if (clean.isEmpty()) return std::nullopt;
    return guarded(*d, [&](SQLite::Database&) -> std::optional<Category> {
        const QVector<Category> existing = listCategories();
        for (const Category& c : existing)
            if (c.name.compare(clean, Qt::CaseInsensitive) == 0) return c;
        Category c;
        c.id = newId();
        c.name = clean;
        c.colour = colour.isEmpty() ? QStringLiteral("slate") : colour;
        // moveCategory numbers n subjects from 0 to n - 1, so 100 + n is beyond a renumbered list:
        // with 8 subjects the new one gets 108.
        c.order = 100 + existing.size();
        c.learned = QStringList();
        return putCategory(c);
    });
}

// Keyed by subject name, as recordLearning is. Subjects that have learnt nothing are left out
// rather than given an empty list.
QMap<QString, QStringList> DocumentStore::learnedMap() {
    QMap<QString, QStringList> map;
    for (const Category& c : listCategories())
        if (c.learned && !c.learned->isEmpty()) map.insert(c.name, *c.learned);
    return map;
}

// The name must match exactly, and an unknown one changes nothing. "Unsorted" is refused, so
// filing there teaches no vocabulary.
void DocumentStore::recordLearning(const QString& categoryName, const QStringList& tokens) {
    if (tokens.isEmpty() || categoryName == UNSORTED) return;
    guarded(*d, [&](SQLite::Database&) {
        for (Category c : listCategories()) {
            if (c.name != categoryName) continue;
            QStringList learned;
            // New tokens go in front and a repeat keeps its first place, so the cut at MAX_LEARNED
            // drops the longest unused. Learning c, a over a stored a, b gives c, a, b; a limit of
            // 2 would keep c, a.
            for (const QString& t : tokens + c.learned.value_or(QStringList()))
                if (!learned.contains(t)) learned.append(t);
            c.learned = learned.mid(0, MAX_LEARNED);
            putCategory(c);
            return 0;
        }
        return 0;
    });
}

} // namespace wn
