/*
 * Keeps the font files on disk in step with the font list in the settings. Adding writes files
 * before the record, and removing drops the record before the files, so a failure in between
 * doesn't leave a listed font without its files. Both finish with a sweep driven by the settings
 * just stored. Separately, displayFamily loads a cached file for drawing on screen.
 */
#include "settings/font_cache.h"

#include "export/font_files.h"
#include "model/ids.h"
#include "settings/font_fetch.h"
#include "store/document_store.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QSaveFile>

namespace wn {

// QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves no
// half-written font at the path. A short write counts as a failure.
static void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw StoreError(QStringLiteral("The font could not be saved on this device: %1")
                             .arg(file.errorString())
                             .toStdString());
}

static void removeFiles(const QString& fontDir, const QString& fontId) {
    // Removing a file that isn't there merely returns false, so this works however far the writing
    // got.
    for (bool bold : {false, true}) QFile::remove(customFontFile(fontDir, fontId, bold));
}

Settings keepFetchedFont(DocumentStore& store, const FetchedFont& fetched, qint64 updatedAt) {
    const QString dir = store.fontDir();
    CustomFont font = fetched.font;
    // The fetched font comes without an id, and the file names depend on it, so it is set before
    // anything is written.
    font.id = newId();
    Settings kept;
    try {
        if (!QDir().mkpath(dir))
            throw StoreError(QStringLiteral("The font folder %1 could not be made.").arg(dir).toStdString());
        writeFile(customFontFile(dir, font.id, false), fetched.regular);
        if (!fetched.bold.isEmpty()) writeFile(customFontFile(dir, font.id, true), fetched.bold);
        store.transaction([&] {
            store.addCustomFont(font);
            kept = store.putSettings({{"updatedAt", double(updatedAt)}});
        });
    } catch (...) {
        removeFiles(dir, font.id);
        throw;
    }
    sweepFontCache(dir, kept.customFonts); // the oldest may have dropped off the list
    return kept;
}

Settings forgetFont(DocumentStore& store, const QString& fontId, qint64 updatedAt) {
    Settings kept;
    store.transaction([&] {
        store.removeCustomFont(fontId);
        kept = store.putSettings({{"updatedAt", double(updatedAt)}});
    });
    // Reached only if the transaction succeeded; an exception leaves earlier, with the files
    // untouched.
    sweepFontCache(store.fontDir(), kept.customFonts);
    return kept;
}

void sweepFontCache(const QString& fontDir, const QVector<CustomFont>& fonts) {
    QSet<QString> kept;
    // Both weights are listed even if a font has no bold file, as an extra name does no harm. Bare
    // file names are kept because entryList returns them without the folder.
    for (const CustomFont& f : fonts)
        for (bool bold : {false, true}) kept.insert(QFileInfo(customFontFile(fontDir, f.id, bold)).fileName());
    QDir dir(fontDir);
    // The name patterns limit the deletion to font files; anything else in the folder stays.
    for (const QString& name : dir.entryList({QStringLiteral("*-regular.ttf"), QStringLiteral("*-bold.ttf")},
                                             QDir::Files))
        if (!kept.contains(name)) dir.remove(name);
}

QString displayFamily(const QString& fontDir, const CustomFont& font) {
    static QHash<QString, QString> registered; // cache path → family, for this run
    const QString path = customFontFile(fontDir, font.id, false);
    if (!registered.contains(path)) {
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        // A failure is stored too, as an empty family, so an unreadable file isn't tried again in
        // this run.
        registered.insert(path, families.value(0));
    }
    return registered.value(path);
}

} // namespace wn
