#pragma once
// The worksheet a finished file is drawn on, and the rule that the finished file never takes its place.
#include "model/document.h"

#include <QByteArray>
#include <optional>
#include <stdexcept>

namespace wn {

class DocumentStore;

inline const QString WORKSHEET_CHANGED =
    QStringLiteral("The worksheet has changed or moved since it was brought in, and no copy of it is kept. "
                   "Find the original file and open it again to reconnect it.");
inline const QString OVER_WORKSHEET = QStringLiteral(
    "The finished PDF cannot replace the worksheet it was made from. Choose another name or folder.");

// The document's worksheet cannot be found as it was: neither its file nor a kept copy holds its content.
struct WorksheetChangedError : std::runtime_error {
    WorksheetChangedError() : std::runtime_error(WORKSHEET_CHANGED.toStdString()) {}
};

// The worksheet's own bytes: the file the document refers to while it still holds the content the document
// was made from, else the kept copy. None for a document without a worksheet (a notebook, a scan);
// WorksheetChangedError when it has one and neither holds it.
std::optional<QByteArray> storedWorksheet(DocumentStore& store, const Document& doc);

// Whether writing to `target` would replace the worksheet: the document's own file, by any path to it, or any
// file holding the worksheet's content (`worksheet`, or the content the document was made from).
bool isWorksheetFile(const QString& target, const Document& doc, const std::optional<QByteArray>& worksheet);

} // namespace wn
