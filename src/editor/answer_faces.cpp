/*
 * Chooses the export font for a piece of text and pairs it with a raw font made from the same
 * program, loading files when first needed. setCustomFonts() replaces the whole set, so a font
 * pointer handed out earlier must be fetched again afterwards.
 */
#include "editor/answer_faces.h"

#include "export/characters.h"
#include "export/font_files.h"

namespace wn {

void AnswerFaces::setCustomFonts(const QVector<CustomFont>& fonts, const QString& fontDir) {
    faces_ = std::make_unique<ExportFaces>(fonts, fontDir);
    tried_.clear();
    // The keys are addresses of font data; one freed with the old set could return for a different
    // font.
    raw_.clear();
}

const PdfFont& AnswerFaces::pdfFace(const QString& family, bool bold, bool italic, const QString& text) {
    if (hasCJK(text) && !cjkFailed_) {
        try {
            if (!cjk_) cjk_ = PdfFont::fromFile(cjkFontFile().bytes);
            return *cjk_;
        } catch (const std::exception& e) {
            // Stops the file from being read again at each layout; CJK text then falls through to
            // the family's face.
            cjkFailed_ = true;
            qWarning("[Wispel Notes] the CJK face could not be read: %s", e.what());
        }
    }
    if (faces_->isFileFamily(family) && !tried_.contains(family)) {
        // Marked before loading, so a family that fails is not retried either.
        tried_.insert(family);
        try {
            QStringList fallbacks;
            faces_->loadFamilies({family}, fallbacks);
        } catch (const std::exception& e) {
            // Shown in sans, as an unknown family is.
            qWarning("[Wispel Notes] the font %s could not be read: %s", qPrintable(family), e.what());
        }
    }
    return faces_->face(family, bold, italic);
}

AnswerFace AnswerFaces::face(const QString& family, bool bold, bool italic, const QString& text,
                             double pixelSize) {
    AnswerFace face;
    face.font = &pdfFace(family, bold, italic, text);
    auto it = raw_.find(&face.font->impl());
    if (it == raw_.end()) it = raw_.insert(&face.font->impl(), QRawFont(face.font->program(), 12));
    // Resized on a copy, which leaves the cached font at 12.
    face.raw = *it;
    face.raw.setPixelSize(pixelSize);
    return face;
}

} // namespace wn
