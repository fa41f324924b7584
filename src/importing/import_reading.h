#pragma once
// What the import reads from a new PDF's printed text, and what it concludes from it. The command line's
// `info` calls the same function, so both always agree.
#include "topics/document_detection.h"

namespace wn {

class PdfDocument;

// Page 1's text items joined with single spaces, then, when there is a second page, a space and page 2's.
QString importBodyText(const PdfDocument& pdf);
// Title guess, suggested title, subject, language, word count and topics of a PDF that came in as `fileName`.
DocumentDetection readImportDetection(const QString& fileName, const PdfDocument& pdf,
                                      const QMap<QString, QStringList>& learned);

} // namespace wn
