/*
 * Appends the pages of each part to one writer and draws a name tag over the first page of a part
 * that has a label.
 */
#include "pdfio/merge.h"

#include "pdfio/pdf_error.h"
#include "pdfio/pdf_writer.h"
#include "pdfio/standard_font.h"

namespace wn {

namespace {

const QString TAG_FONT = QStringLiteral("Helvetica-Bold");
constexpr double TAG_SIZE = 8;

// A dark name tag in the top-left corner of a page `height` points tall.
PdfContent nameTag(const QString& label, double height) {
    // The box is 14 points wider than the text, leaving 7 on each side. On a page 842 points tall
    // it spans 812 to 830, with the baseline at 817.
    const double width = standardTextWidth(TAG_FONT, TAG_SIZE, label);
    PdfContent tag;
    tag.save();
    tag.setOpacity(0.80);
    tag.setFillColour({0.11, 0.11, 0.12});
    tag.fillRect(QRectF(20, height - 30, width + 14, 18));
    tag.restore();
    tag.setFillColour({1, 1, 1});
    tag.showText(TAG_FONT, TAG_SIZE, QPointF(27, height - 25), label);
    return tag;
}

} // namespace

QByteArray mergePdfs(const QVector<MergePart>& parts) {
    if (parts.isEmpty()) throw PdfError("Nothing to merge.");
    PdfWriter out;
    for (const MergePart& part : parts) {
        // Taken before appending: with 3 pages present, the part starts at index 3.
        const int first = out.pageCount();
        const int added = out.appendPages(part.bytes);
        if (added > 0 && part.label && !part.label->isEmpty())
            out.draw(first, nameTag(*part.label, out.pageSize(first).height()));
    }
    return out.save();
}

} // namespace wn
