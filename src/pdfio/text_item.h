#pragma once
// Printed text read from a page, in page space (points, origin bottom-left, y up, unrotated).
#include <QJsonObject>
#include <QPolygonF>
#include <QString>
#include <QVector>
#include <array>

namespace wn {

// One run of text in one font and size on one baseline.
struct TextItem {
    QString str;
    // [a b c d e f]: the run's font size and direction in a–d; e, f the origin of its baseline.
    std::array<double, 6> transform{};
    double width = 0;  // along the baseline
    double height = 0; // the font size

    QJsonObject toJson() const;
};

// One character of a selectable text layer: its text and its outline (four corners: upper-left,
// upper-right, lower-right, lower-left as the character reads).
struct TextChar {
    QString text;
    QPolygonF quad;
    QPointF origin;  // where its baseline starts
    double size = 0; // the font size as drawn, in points
};

// The characters of one line, in reading order.
struct TextLine {
    QVector<TextChar> chars;
};

} // namespace wn
