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

    // Appends a copy of every page of `bytes`, with its annotations, and returns how many. A file locked only
    // against editing opens; one that needs a password to read fails with PdfError.
    int appendPages(const QByteArray& bytes);
    // Appends a blank page and returns its index.
    int addPage(QSizeF size);
    int pageCount() const;
    // The unrotated size of a page.
    QSizeF pageSize(int index) const;
    // Lays `content` over everything already on the page.
    void draw(int index, const PdfContent& content);
    QByteArray save() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace wn
