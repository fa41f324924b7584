#pragma once
// Small PDFs written byte for byte, so each test states exactly which objects its file holds.
#include "pdfio/content_ops.h"

#include <QByteArray>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

struct FixturePage {
    QByteArray content;             // the page's content stream
    QByteArray extra = {};          // more entries of the page dictionary, e.g. "/Rotate 90"
    QByteArray resources = {};      // more entries of its resource dictionary, e.g. "/XObject << … >>"
    QSizeF size = {595.28, 841.89}; // the media box, from the origin
};

// A PDF of those pages, each with Helvetica as /F1. `catalogExtra` adds entries to the catalogue; `objects`
// are written as objects 4, 5, … so that either can refer to them.
QByteArray fixturePdf(const QVector<FixturePage>& pages, const QByteArray& catalogExtra = {},
                      const QVector<QByteArray>& objects = {});

// A page of `count` small filled squares: slow to draw on purpose.
FixturePage heavyPage(int count);

// A page showing `text` in 24-point Helvetica with its baseline starting at (x, y).
FixturePage textPage(const QByteArray& text, double x = 72, double y = 700);

// Pieces of a content stream: `words` in Helvetica at `size` with the baseline starting at (x, y); a stroked
// line; a table's borders, `columns` its left edges then its right edge and `rows` its rules from the top
// down, drawn as rules across the whole table and verticals down its whole height, or as each cell's four
// sides on their own (`perCell`), as word processors draw them.
QByteArray showText(double x, double y, const QByteArray& words, double size = 10);
QByteArray strokeLine(double x1, double y1, double x2, double y2);
QByteArray tableBorders(const QVector<double>& columns, const QVector<double>& rows, bool perCell = false);

// What a page's operators draw, mapped to page space: every straight segment (move-to, line-to) and every
// rectangle.
struct ReplayedPaths {
    QVector<QLineF> lines;
    QVector<QRectF> rects;
};
ReplayedPaths replayPaths(const QVector<wn::PdfOperator>& ops);
