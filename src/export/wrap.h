#pragma once
// Breaking a note's text into the lines that fit its width, by the rule answers are set with.
#include "pdfio/pdf_font.h"

#include <QStringList>

namespace wn {

// The drawn text of each line `wrapAnswer` gives.
QStringList wrapToWidth(const QString& text, const PdfFont& face, double size, double maxWidth);

} // namespace wn
