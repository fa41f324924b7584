#pragma once
// A new PDF being built: pages copied from other files or added blank, drawn on, saved to bytes.
// Page indices count from 0; sizes and drawing are in page space (points, origin bottom-left, y up).
#include "pdfio/pdf_content.h"

#include <QByteArray>
#include <QSizeF>
#include <memory>

namespace wn {

class PdfWriter {
  public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Appends a copy of every page of `bytes`, with its annotations, and returns how many; `bytes` becomes the
    // source file. A file locked only against editing opens; one that needs a password to read fails with
    // PdfError.
    int appendPages(const QByteArray& bytes);
    // The document information: title, creator and producer.
    void setInfo(const QString& title, const QString& creator, const QString& producer);

    // Opens `bytes` as the file that sourcePage and sourceForm copy from, and returns its page count. Every
    // copy goes through one map, so pages copied from it share their fonts and images. Throws PdfError for a
    // file the writer cannot open.
    int openSource(const QByteArray& bytes);
    // Appends a copy of source page `sourceIndex`, with its annotations, and returns the new page's index.
    int appendSourcePage(int sourceIndex);
    // Source page `sourceIndex` as a reusable form drawn in its page space (origin bottom-left of its visible
    // box, unrotated); made once per source page.
    int sourceForm(int sourceIndex);
    // The unrotated size of source page `sourceIndex`.
    QSizeF sourcePageSize(int sourceIndex) const;

    // Adds a JPEG (kept exactly as it is) or PNG image and returns its id for PdfContent::drawImage. Throws
    // PdfError for bytes the engine cannot decode.
    int addImage(const QByteArray& bytes);

    // Appends a blank page and returns its index.
    int addPage(QSizeF size);
    int pageCount() const;
    // The unrotated size of a page.
    QSizeF pageSize(int index) const;
    // Lays `content` over everything already on the page.
    void draw(int index, const PdfContent& content);
    QByteArray save() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> d;
};

} // namespace wn
