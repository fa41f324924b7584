#pragma once
// Building the finished file and putting it where the student asked: every path (Hand in, the export sheet,
// the command line) builds it through the same two steps — gather the pictures the chosen pages need, then
// write the PDF — and writes it so that the name never holds half a file.
#include "export/export_types.h"
#include "handin/export_choice.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace wn {

class DocumentStore;

// The pictures the chosen pages (every page when `pageNumbers` is empty) need: those their objects show and
// their scanned photos, by asset id; voice notes are never embedded and missing assets are left out.
QMap<QString, ExportAsset> assetsFor(DocumentStore& store, const Document& doc, const QVector<int>& pageNumbers);

// The finished PDF for `choice`: `pristine` is the worksheet's own bytes (none for a document without one).
// Throws what the PDF writer throws (UnsupportedCharactersError, PdfError).
ExportResult buildExportBytes(DocumentStore& store, const Document& doc, const std::optional<QByteArray>& pristine,
                              const ExportChoice& choice);

// "3 pages, 2 answers, 1 image. 1 voice note stays in Wispel Notes (tap Transcribe first to bring the words
// along)": what a finished file holds, as the student is told.
QString exportSummary(const ExportResult& result);

// A file name made safe to create in a folder: a colon reads " - ", path separators, control characters and characters Windows
// refuses become spaces or dashes, leading dots and trailing dots and spaces go, reserved device names get
// an underscore, and the name is cut to 200 characters keeping its extension. Never empty ("Document").
QString safeFileName(const QString& name);
// `fileName` (made safe) in `folder`, or "name (2).ext", "name (3).ext", … when that file exists.
QString unusedPath(const QString& folder, const QString& fileName);

// Writes `bytes` to `path` through a temporary file in the same folder that takes the name only once it is
// complete. Throws std::runtime_error with the reason when it cannot.
void writeWhole(const QString& path, const QByteArray& bytes);

// The names the page pictures of an image export get: "{base}.{ext}" for one, "{base} — page {n}.{ext}" for
// several, the base being `fileName` less a final ".pdf" in any case ("Document" when empty).
QStringList pictureNames(const QString& fileName, const QString& format, const QVector<int>& pages);

} // namespace wn
