#pragma once
// The small "Wispel Notes" credit that exports carry in a page's bottom-right corner, drawn with QPainter for
// the first-run pictures. Units are PDF points; y grows downwards from the mark's baseline.
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace wn {

// Width and height of the mark in points.
QSizeF creditMarkSize();
// Draws the mark with its tile's left edge at `left` and its baseline at `baseline`, `scale` painter units
// per point.
void paintCreditMark(QPainter& p, const QPointF& leftBaseline, double scale);

} // namespace wn
