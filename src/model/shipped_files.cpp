/*
 * Looks for shipped folders by testing candidates in order for a marker file, and builds module
 * loading on top of that search: findShippedModule uses the library's own file name as the marker,
 * and loadShippedModule loads what it finds.
 */
#include "model/shipped_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace wn {

QString findShippedDir(const QString& relative, const QString& marker, const QStringList& elsewhere) {
    QStringList candidates;
    // The program's folder is known only once the application object exists; before that, only
    // elsewhere is searched.
    if (QCoreApplication::instance()) {
        const QString exe = QCoreApplication::applicationDirPath();
        candidates << exe + QStringLiteral("/lib/") + relative << exe + QStringLiteral("/../lib/") + relative;
    }
    candidates << elsewhere;
    for (const QString& dir : candidates)
        if (QFile::exists(dir + QLatin1Char('/') + marker)) return QDir::cleanPath(dir);
    return {};
}

QString sourceTreeLib(const QString& relative) {
    // WN_SOURCE_DIR must be a string literal, as it is joined to the next one at compile time.
    return QStringLiteral(WN_SOURCE_DIR "/lib/") + relative;
}

QString findShippedModule(const QString& built) {
    const QFileInfo file(built);
    const QString dir = findShippedDir(QStringLiteral("wispel-notes"), file.fileName(), {file.path()});
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + file.fileName();
}

// error must not be null. It is written only on failure: the bare file name when nothing was
// found, else the path and the loader's message.
QFunctionPointer loadShippedModule(const QString& built, const char* entry, QString* error) {
    const QString path = findShippedModule(built);
    if (path.isEmpty()) {
        *error = QFileInfo(built).fileName();
        return nullptr;
    }
    auto* library = new QLibrary(path); // kept for the rest of the run
    if (const QFunctionPointer found = library->resolve(entry)) return found;
    *error = QStringLiteral("%1 (%2)").arg(path, library->errorString());
    delete library;
    return nullptr;
}

} // namespace wn
