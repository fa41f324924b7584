/*
 * Builds small PDF files and pieces of content streams as plain bytes, and turns parsed operators
 * back into shapes that tests can measure. Callers compose a page's content from the text, line
 * and table helpers, wrap it in a FixturePage and pass the pages to fixturePdf, which numbers the
 * objects and writes the cross-reference table. Strings go into the file exactly as given, so the
 * caller must supply valid PDF syntax. replayPaths works the other way, from a page's operators to
 * lines and rectangles in page space.
 */
#include "pdf_fixture.h"

#include <QTransform>

QByteArray fixturePdf(const QVector<FixturePage>& pages, const QByteArray& catalogExtra,
                      const QVector<QByteArray>& objects) {
    QVector<QByteArray> bodies;
    // Objects 1 to 3 are the catalogue, page tree and font; the caller's objects follow from 4,
    // then a page and its content stream in turn. With one extra object and two pages, the pages
    // are 5 and 7 and their contents 6 and 8.
    const int firstPage = 4 + int(objects.size());
    QByteArray kids;
    for (int i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(firstPage + 2 * i) + " 0 R ";
    bodies << "<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>";
    bodies << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";
    bodies << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    bodies << objects;
    for (int i = 0; i < pages.size(); ++i) {
        const FixturePage& p = pages[i];
        bodies << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(p.size.width()) + ' ' +
                      QByteArray::number(p.size.height()) + "] /Resources << /Font << /F1 3 0 R >> " +
                      p.resources + " >> /Contents " + QByteArray::number(firstPage + 2 * i + 1) + " 0 R " +
                      p.extra + " >>";
        bodies << "<< /Length " + QByteArray::number(p.content.size()) + " >>\nstream\n" + p.content +
                      "\nendstream";
    }

    QByteArray pdf = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
    QVector<qsizetype> offsets;
    for (int i = 0; i < bodies.size(); ++i) {
        // Taken before the object is appended, since the table must point at the first byte of its
        // "N 0 obj".
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // A table entry is exactly 20 bytes, including the space before the newline, because readers
    // find entries by multiplication. Object 0 heads the free list, hence the count of one more
    // than the bodies.
    pdf += "xref\n0 " + QByteArray::number(bodies.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// `text` lands inside a PDF string literal unescaped, so unbalanced brackets and backslashes need
// escaping by the caller.
FixturePage textPage(const QByteArray& text, double x, double y) {
    return {"BT /F1 24 Tf " + QByteArray::number(x) + ' ' + QByteArray::number(y) + " Td (" + text +
            ") Tj ET"};
}

// The trailing space lets pieces be joined with + and still parse as separate operators.
QByteArray showText(double x, double y, const QByteArray& words, double size) {
    return "BT /F1 " + QByteArray::number(size) + " Tf " + QByteArray::number(x) + ' ' +
           QByteArray::number(y) + " Td (" + words + ") Tj ET ";
}

QByteArray strokeLine(double x1, double y1, double x2, double y2) {
    return QByteArray::number(x1) + ' ' + QByteArray::number(y1) + " m " + QByteArray::number(x2) + ' ' +
           QByteArray::number(y2) + " l S ";
}

// Both lists need at least one entry unless `perCell` is set. Three columns and three rows give 6
// strokes as whole rules, but 16 as four cells of four sides, with the inner edges drawn twice.
QByteArray tableBorders(const QVector<double>& columns, const QVector<double>& rows, bool perCell) {
    QByteArray out;
    if (!perCell) {
        for (double y : rows)
            out += strokeLine(columns.first(), y, columns.last(), y);
        for (double x : columns)
            out += strokeLine(x, rows.last(), x, rows.first());
        return out;
    }
    for (qsizetype r = 0; r + 1 < rows.size(); ++r)
        for (qsizetype c = 0; c + 1 < columns.size(); ++c) {
            const double left = columns[c], right = columns[c + 1], top = rows[r], bottom = rows[r + 1];
            out += strokeLine(left, top, right, top) + strokeLine(left, bottom, right, bottom) +
                   strokeLine(left, bottom, left, top) + strokeLine(right, bottom, right, top);
        }
    return out;
}

FixturePage heavyPage(int count) {
    QByteArray content;
    content.reserve(count * 24);
    // Squares step one point along x, then up a row after 500: number 1203 sits at (203, 2). Being
    // 3 wide they overlap, and the pattern repeats after 400,000.
    for (int i = 0; i < count; ++i)
        content += QByteArray::number(i % 500) + ' ' + QByteArray::number(i / 500 % 800) + " 3 3 re f\n";
    return {content};
}

ReplayedPaths replayPaths(const QVector<wn::PdfOperator>& ops) {
    using wn::PdfOp;
    ReplayedPaths out;
    wn::MatrixStack matrix;
    QPointF at;
    for (const wn::PdfOperator& op : ops) {
        // Operators that `follow` takes change the matrix and draw nothing themselves.
        if (matrix.follow(op)) continue;
        const auto& a = op.args;
        switch (op.op) {
        case PdfOp::MoveTo:
            at = matrix.map(a[0], a[1]);
            break;
        case PdfOp::LineTo: {
            const QPointF to = matrix.map(a[0], a[1]);
            // Both ends are already mapped, each with the matrix in force at its own operator.
            out.lines.append({at, to});
            at = to;
            break;
        }
        case PdfOp::Rect:
            // mapRect gives the bounding box, so a rectangle under a slanting matrix comes out
            // larger than drawn.
            out.rects.append(matrix.ctm().mapRect(QRectF(a[0], a[1], a[2], a[3])));
            break;
        default:
            break;
        }
    }
    return out;
}
