#pragma once
// Breaking an answer into the lines that fit its box.
#include "pdfio/pdf_font.h"

#include <QStringList>

namespace wn {

// Lines of `text` no wider than `maxWidth` in `face` at `size`. Each line break starts a paragraph; an empty
// or blank paragraph gives an empty line. A paragraph with CJK text breaks between any two characters, any
// other between words (runs of white space become single spaces). A line always takes its first word or
// character, so an over-long one stands alone rather than being cut.
QStringList wrapToWidth(const QString& text, const PdfFont& face, double size, double maxWidth);

} // namespace wn
