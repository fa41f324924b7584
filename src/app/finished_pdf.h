#pragma once
// Building the finished PDF off the interface thread, as every export does, and the words for it.
#include "handin/export_choice.h"
#include "export/export_types.h"

#include <optional>

namespace wn {

class DocumentStore;

inline const QString FONT_FALLBACK_NOTE = QStringLiteral(
    "Note: a font you added yourself (Settings → Typing) exported as the default font instead — a known "
    "limitation with custom fonts right now. It looked right on screen; only the exported file is affected.");

struct FinishedPdf {
    ExportResult result;
    QString error; // the sentence to show; empty when the PDF was built
};

// Builds the PDF `choice` describes; a failure comes back as its sentence, never as an exception.
FinishedPdf buildFinishedPdf(DocumentStore& store, const Document& doc, const std::optional<QByteArray>& pristine,
                             const ExportChoice& choice);
// The stored settings, or the defaults (no name, the credit mark on) when they cannot be read.
Settings settingsOrDefaults(DocumentStore& store);

} // namespace wn
