/*
 * Settles what an export will contain and be called. defaultExportChoice lists the document's
 * pages in their order and names the file through defaultFileName; options() copies the drawing
 * choices for the PDF writer, leaving out format and fileName. parseRange stands apart and turns
 * typed text into page numbers.
 */
#include "handin/export_choice.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>

namespace wn {

ExportOptions ExportChoice::options() const {
    ExportOptions o;
    o.pageNumbers = pageNumbers;
    o.includePaper = includePaper;
    o.numberPages = numberPages;
    o.numbering = numbering;
    o.watermark = watermark;
    return o;
}

QString defaultFileName(const Document& doc, const QString& studentName) {
    QString base = doc.title.trimmed();
    if (base.isEmpty()) base = stripExtension(doc.name);
    const QString student = studentName.trimmed();
    // A name of spaces only counts as none. With "Ana" and "Rivers" this gives "Ana — Rivers", and
    // "(completed)" is not added.
    if (!student.isEmpty()) return student + QStringLiteral(" — ") + base;
    return isBlankDocument(doc) ? base : base + QStringLiteral(" (completed)");
}

ExportChoice defaultExportChoice(const Document& doc, const Settings& settings) {
    ExportChoice c;
    c.fileName = defaultFileName(doc, settings.documents.studentName) + QStringLiteral(".pdf");
    for (const Page& p : doc.pages)
        c.pageNumbers.append(p.n);
    c.numbering.size = 9;
    c.numbering.start = 1;
    c.watermark = settings.exporting.watermark;
    return c;
}

// With `max` 8, "5-3, 9, x" gives 3, 4, 5: the reversed pair is swapped, 9 lies past the end and
// "x" is no piece.
QVector<int> parseRange(const QString& text, int max) {
    static const QRegularExpression splitter(QStringLiteral("[,\\s]+"));
    static const QRegularExpression piece(QStringLiteral("^(\\d+)(?:[-\\x{2013}](\\d+))?$"));
    QSet<int> pages;
    for (const QString& part : text.split(splitter, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = piece.match(part);
        if (!m.hasMatch()) continue;
        // A number too long to read lies far beyond any document.
        const auto number = [](const QString& digits) {
            bool ok = false;
            const qlonglong v = digits.toLongLong(&ok);
            return ok ? v : std::numeric_limits<qlonglong>::max();
        };
        const qlonglong a = number(m.captured(1));
        const qlonglong b = m.captured(2).isEmpty() ? a : number(m.captured(2));
        // Clipping to 1 and `max` comes before the loop, so "2-99999999999999999999" costs no more
        // steps than the document has pages.
        const qlonglong from = std::max<qlonglong>(1, std::min(a, b));
        const qlonglong to = std::min<qlonglong>(max, std::max(a, b));
        for (qlonglong p = from; p <= to; ++p)
            pages.insert(int(p));
    }
    QVector<int> out(pages.begin(), pages.end());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace wn
