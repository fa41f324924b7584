/*
 * Turns first-layout records into present documents and writes them to newly created tables. The
 * database step loads the old records into memory, drops their table, has the caller create the
 * new ones, and then converts and writes one record at a time. Conversion itself touches no
 * database. Since the old table is dropped before the new rows exist, the caller's transaction is
 * what protects the library if a later step throws.
 */
#include "store/upgrade_v1.h"

#include "model/catalogues.h"
#include "model/ids.h"
#include "model/json.h"
#include "store/store_internal.h"

#include <QJsonArray>

namespace wn::store {

using namespace json;

ConvertedRecord convertFirstLayoutRecord(const QJsonObject& old) {
    NewDocument args;
    args.id = str(old, "hash");
    args.name = str(old, "name");
    args.title = str(old, "title");
    args.size = time(old, "size");
    // The old hash serves both as the document's id and as the hash of its file.
    args.fileHash = args.id;
    args.handle = str(old, "handle");
    Document doc = makeDocument(args);
    doc.createdAt = doc.updatedAt = time(old, "updatedAt", nowMs());
    doc.category = str(old, "subject");
    if (doc.category.isEmpty()) doc.category = UNSORTED;
    const QJsonValue subjectLocked = old.value("subjectLocked");
    // The flag may be stored as a boolean or a number: true and 1 both count as locked, while 0 or
    // a missing value does not.
    doc.categoryLocked = subjectLocked.toBool() || (subjectLocked.isDouble() && subjectLocked.toDouble() != 0);

    const QJsonObject annotations = old.value("annotations").toObject();
    int lastPage = 0;
    for (const QString& key : annotations.keys()) {
        bool ok = false;
        const int n = key.toInt(&ok);
        // Keys that are not numbers, or are below 1, add no pages.
        if (ok && n > lastPage) lastPage = n;
    }
    // Pages without answers are created too, so numbering has no gaps: annotations for pages 2 and
    // 5 give five pages, the fifth with PDF index 4.
    for (int n = 1; n <= lastPage; ++n) {
        Page page;
        page.n = n; // no id and no size: both come from the first open against the PDF
        PageFrom from;
        from.kind = PageKind::Pdf;
        from.index = n - 1;
        page.from = from;
        const QJsonArray answers = annotations.value(QString::number(n)).toArray();
        for (int i = 0; i < answers.size(); ++i) {
            const QJsonObject a = answers[i].toObject();
            TextOptions options;
            options.size = num(a, "size", 11);
            options.text = str(a, "text");
            PageObject obj = makeTextObject(num(a, "x"), num(a, "y"), num(a, "w"), options);
            const QString oldId = str(a, "id");
            if (!oldId.isEmpty()) obj.id = oldId;
            // The place in the old array becomes the stacking order, so later answers stay above
            // earlier ones.
            obj.z = i;
            obj.createdAt = doc.createdAt;
            page.objects.append(obj);
        }
        doc.pages.append(page);
    }
    return {doc, str(old, "thumb")};
}

void upgradeFirstLayout(SQLite::Database& db, const std::function<void()>& createStores) {
    QVector<QJsonObject> records;
    {
        // The statement lives in its own block so that it is finalised before DROP TABLE, which
        // SQLite refuses while a read of the table is still active.
        SQLite::Statement q(db, "SELECT json FROM docs");
        while (q.executeStep()) {
            const QJsonObject old = parseColumn(q.getColumn(0));
            // A record that cannot be read stops the upgrade; the old store stays as it was.
            if (str(old, "hash").isEmpty()) throw StoreError("A document in the old library could not be read.");
            records.append(old);
        }
    }
    // The new documents table has the same name, so the old one has to go before createStores
    // runs.
    db.exec("DROP TABLE docs");
    createStores();
    for (const QJsonObject& old : records) {
        const ConvertedRecord converted = convertFirstLayoutRecord(old);
        writeDocRow(db, converted.doc);
        if (!converted.thumbDataUrl.isEmpty())
            writeThumbRow(db, {converted.doc.id, converted.thumbDataUrl, converted.doc.updatedAt});
    }
}

} // namespace wn::store
