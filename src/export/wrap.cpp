/*
 * Runs the answers' own wrapping over the text and keeps just each line's string, so both break
 * alike.
 */
#include "export/wrap.h"

#include "export/answer_layout.h"

namespace wn {

QStringList wrapToWidth(const QString& text, const PdfFont& face, double size, double maxWidth) {
    QStringList lines;
    for (const AnswerLine& line : wrapAnswer(text, face, size, maxWidth))
        lines.append(line.text);
    return lines;
}

} // namespace wn
