#include "model/shipped_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace wn {

QString findShippedDir(const QString& relative, const QString& marker, const QStringList& elsewhere) {
    QStringList candidates;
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
    return QStringLiteral(WN_SOURCE_DIR "/lib/") + relative;
}

} // namespace wn
