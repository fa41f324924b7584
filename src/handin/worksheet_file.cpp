/*
 * Recovers the PDF a document was made from and tells when a target would overwrite it. Both
 * public functions learn from madeFromHash which content counts as the worksheet. storedWorksheet
 * returns those bytes, and isWorksheetFile can take them as `worksheet` to compare a target by
 * content when its path does not already give it away.
 */
#include "handin/worksheet_file.h"

#include "store/document_store.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace wn {

namespace {

QString madeFromHash(const Document& doc) {
    if (!doc.source || doc.source->kind != SourceKind::Pdf) return {};
    return doc.source->fileHash.isEmpty() ? doc.id : doc.source->fileHash;
}

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() returns what it got before an error, and part of a file must not pass for the
    // whole.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// The same file on disk, however each path reaches it (links, "..", another name of a hard link).
bool sameFile(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    // Inode numbers are unique only within one device, so both must agree.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

std::optional<QByteArray> storedWorksheet(DocumentStore& store, const Document& doc) {
    const QString hash = madeFromHash(doc);
    if (hash.isEmpty()) return std::nullopt;
    if (!doc.source->handle.isEmpty())
        if (std::optional<QByteArray> bytes = readAll(doc.source->handle); bytes && hashBytes(*bytes) == hash)
            return bytes;
    if (!doc.source->assetId.isEmpty())
        if (const std::optional<Asset> copy = store.getAsset(doc.source->assetId); copy && !copy->blob.isEmpty())
            return copy->blob;
    throw WorksheetChangedError();
}

bool isWorksheetFile(const QString& target, const Document& doc, const std::optional<QByteArray>& worksheet) {
    // Identity comes first: it holds even when the file's content has changed since the document
    // was made.
    if (doc.source && !doc.source->handle.isEmpty() && sameFile(target, doc.source->handle)) return true;
    const QFileInfo existing(target);
    if (!existing.exists()) return false;
    if (!existing.isFile()) return false;
    const QString madeFrom = madeFromHash(doc);
    // Only a file of the worksheet's size can hold its content: nothing else is read.
    const bool worksheetSized = worksheet && existing.size() == worksheet->size();
    const bool madeFromSized = !madeFrom.isEmpty() && existing.size() == doc.size;
    if (!worksheetSized && !madeFromSized) return false;
    const std::optional<QByteArray> bytes = readAll(target);
    if (!bytes) return false;
    if (worksheetSized && *bytes == *worksheet) return true;
    return madeFromSized && hashBytes(*bytes) == madeFrom;
}

} // namespace wn
