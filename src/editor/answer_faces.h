#pragma once
// The faces answers are set in on screen: for every family, style and script, the very face the finished PDF
// writes the answer in, measured by the PDF's own metrics and drawn from the same font program. Font files
// are read on first need, once; the CJK face (large) only when an answer holds CJK text.
#include "export/export_faces.h"
#include "model/page_object.h"

#include <QHash>
#include <QRawFont>
#include <memory>

namespace wn {

struct AnswerFace {
    const PdfFont* font = nullptr; // what lines are measured and glyphs chosen with
    QRawFont raw;                  // the same program, at one pixel size, for painting
};

class AnswerFaces {
  public:
    AnswerFaces() = default;
    // The user's own fonts, and the folder their files are kept in.
    void setCustomFonts(const QVector<CustomFont>& fonts, const QString& fontDir);

    // The face for `text` in `family` with these styles at `pixelSize` pixels: the CJK face when the text
    // holds CJK, else the family's cut (a missing cut uses the nearest one; a family whose files cannot be
    // read, or an unknown one, sets in sans).
    AnswerFace face(const QString& family, bool bold, bool italic, const QString& text, double pixelSize);

  private:
    const PdfFont& pdfFace(const QString& family, bool bold, bool italic, const QString& text);

    std::unique_ptr<ExportFaces> faces_ = std::make_unique<ExportFaces>(QVector<CustomFont>{}, QString());
    QSet<QString> tried_; // families whose files were read, or failed to be
    std::optional<PdfFont> cjk_;
    bool cjkFailed_ = false;
    QHash<const PdfFont::Impl*, QRawFont> raw_;
};

} // namespace wn
