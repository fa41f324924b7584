/*
 * Takes the first non-empty of three candidate folders and makes it absolute, a relative one
 * against the current working directory.
 */
#include "store/data_dir.h"

#include <QDir>
#include <QStandardPaths>

namespace wn {

QString resolveDataDir(const QString& override) {
    QString dir = override;
    if (dir.isEmpty()) dir = qEnvironmentVariable("WISPEL_DATA_DIR");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir).absolutePath();
}

} // namespace wn
