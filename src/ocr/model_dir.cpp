#include "ocr/model_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace wn {

QString ocrModelDir() {
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QString exe = QCoreApplication::applicationDirPath();
        candidates << exe + QStringLiteral("/lib/ocr/lang") << exe + QStringLiteral("/../lib/ocr/lang");
    }
    candidates << QStringLiteral(WN_SOURCE_DIR "/lib/ocr/lang")
               << QStringLiteral("/usr/share/tesseract-ocr/5/tessdata");
    for (const QString& dir : candidates) {
        if (QFile::exists(dir + QStringLiteral("/eng.traineddata"))) return QDir::cleanPath(dir);
    }
    return {};
}

} // namespace wn
