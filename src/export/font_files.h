#pragma once
// Where the export finds font files: the shipped fonts in lib/fonts (beside the program when installed, in
// the source tree when run from a build), and a custom font's cached files in the data folder's "fonts"
// folder as "<id>-regular.ttf" and "<id>-bold.ttf" (whatever format they arrived in).
#include <QByteArray>
#include <QSet>
#include <QString>

namespace wn {

// The folder of shipped fonts; empty when none is found.
QString shippedFontDir();
// The bytes of shipped font `fileName` ("Lora-Bold.ttf"). Throws PdfError naming a missing file.
QByteArray shippedFont(const QString& fileName);

// The cache path of a custom font's file.
QString customFontFile(const QString& fontDir, const QString& fontId, bool bold);

// The Noto Sans SC face: its file and the characters its character map holds.
struct CjkFontFile {
    QByteArray bytes;
    QSet<char32_t> characters;
};
// Read on first need and kept for the rest of the run; a failed read is remembered. Throws PdfError when the
// face cannot be read.
const CjkFontFile& cjkFontFile();

// WOFF2 files start with "wOF2": the export cannot embed them.
bool isWoff2(const QByteArray& file);

} // namespace wn
