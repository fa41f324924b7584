#pragma once
// What the finished file is to be: its format, name, pages, paper, numbering and credit mark. The export
// sheet returns one; "Hand in" makes up the default one by itself, which is exactly what the sheet returns
// when it is confirmed untouched, so the two can never produce different files.
#include "export/export_types.h"
#include "model/document.h"
#include "model/settings.h"

#include <QString>
#include <QVector>

namespace wn {

struct ExportChoice {
    QString format = QStringLiteral("pdf"); // "pdf", "png" or "jpg"
    QString fileName;                       // ends in ".pdf" for a PDF; no extension for pictures
    QVector<int> pageNumbers;               // the document's page numbers `n`, in order
    bool includePaper = true;
    bool numberPages = false;
    Numbering numbering;
    bool watermark = true;
    bool operator==(const ExportChoice&) const = default;

    // The options the PDF writer takes for this choice (assets and fonts are added by the caller).
    ExportOptions options() const;
};

// The file name without extension: "{student} — {title}", else "{title} (completed)", or the title alone for
// a blank notebook; the title is the document's title, else its file name without extension.
QString defaultFileName(const Document& doc, const QString& studentName);

// What "Hand in" exports: every page as a PDF named by defaultFileName, paper lines in, no numbering (its
// options stated at the export sheet's first choices), the credit mark as the settings say.
ExportChoice defaultExportChoice(const Document& doc, const Settings& settings);

// The page numbers a typed range names, from 1 to `max`, ascending, each once: pieces split at commas and
// white space, each a number or two joined by a hyphen or an en dash; anything else is dropped.
QVector<int> parseRange(const QString& text, int max);

} // namespace wn
