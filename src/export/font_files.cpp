/*
 * Finds and reads the font files an export embeds, turning a file that cannot be opened into a
 * PdfError.
 */
#include "export/font_files.h"

#include "model/shipped_files.h"
#include "pdfio/font_subset.h"
#include "pdfio/pdf_error.h"

#include <QFile>
#include <mutex>

namespace wn {

QString shippedFontDir() {
    return findShippedDir(QStringLiteral("fonts"), QStringLiteral("PatrickHand-Regular.ttf"),
                          {sourceTreeLib(QStringLiteral("fonts"))});
}

QByteArray shippedFont(const QString& fileName) {
    const QString dir = shippedFontDir();
    QFile file(dir + QLatin1Char('/') + fileName);
    // With no folder found the path would start at the file system's root, so an empty `dir` fails
    // before the open is tried.
    if (dir.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw PdfError(QStringLiteral("The font file %1 is missing.").arg(fileName).toStdString());
    return file.readAll();
}

QString customFontFile(const QString& fontDir, const QString& fontId, bool bold) {
    return fontDir + QLatin1Char('/') + fontId +
           (bold ? QStringLiteral("-bold.ttf") : QStringLiteral("-regular.ttf"));
}

const CjkFontFile& cjkFontFile() {
    static std::mutex lock;
    static std::optional<CjkFontFile> face;
    static QString failure;
    // Held through the read, so exports on several threads load the face once and the later ones
    // wait for it.
    const std::lock_guard guard(lock);
    if (!face && failure.isEmpty()) {
        try {
            QByteArray bytes = shippedFont(QStringLiteral("NotoSansSC-Regular.ttf"));
            // The characters are collected before `bytes` is moved into the result on the next
            // line.
            QSet<char32_t> characters = fontCharacters(bytes);
            face = CjkFontFile{std::move(bytes), std::move(characters)};
        } catch (const PdfError& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    if (!face) throw PdfError(failure.toStdString());
    return *face;
}

bool isWoff2(const QByteArray& file) {
    return file.startsWith("wOF2");
}

} // namespace wn
