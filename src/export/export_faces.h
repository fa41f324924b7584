#pragma once
// The faces one export writes answers in: the standard families, the file-based families that its answers
// use (embedded whole), and the CJK face cut down to the characters its answers hold.
#include "export/export_types.h"
#include "pdfio/pdf_font.h"

#include <QMap>
#include <QSet>

namespace wn {

class ExportFaces {
  public:
    ExportFaces(const QVector<CustomFont>& customFonts, const QString& customFontDir);

    // Whether `family` names a font file: a shipped family, or a custom font the settings know.
    bool isFileFamily(const QString& family) const;
    // Loads the files of these families. A family whose regular file is WOFF2 draws as sans and is added to
    // `fallbacks`. Throws PdfError for a file that cannot be read.
    void loadFamilies(const QStringList& families, QStringList& fallbacks);
    // Embeds the CJK face holding every character of `text`; called once, when some answer needs it.
    void loadCjk(const QString& text);

    // The face for an answer of `family` with these styles: its own cut when the family has one, else the
    // nearest (italic uses upright, bold italic the bold or regular face); an unknown family draws as sans.
    const PdfFont& face(const QString& family, bool bold, bool italic) const;
    const PdfFont& cjk() const;
    // A standard face by name ("Helvetica-Oblique"), loaded once.
    const PdfFont& standard(const QString& name) const;

  private:
    struct Cuts {
        std::optional<PdfFont> regular, bold, italic, boldItalic;
    };
    QVector<CustomFont> custom;
    QString customDir;
    QMap<QString, Cuts> loaded;
    mutable QMap<QString, PdfFont> standards;
    std::optional<PdfFont> cjkFace;

    Cuts standardCuts(const QString& family) const;
    // The regular or bold file of a file-based family; nothing when the family has no bold. Throws PdfError
    // for a file that cannot be read.
    std::optional<QByteArray> familyFile(const QString& family, bool bold) const;
};

} // namespace wn
