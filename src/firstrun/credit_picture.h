#pragma once
// The export's credit mark drawn with QPainter, for the first-run pictures. Units are PDF points; y grows
// downwards from the mark's baseline.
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
