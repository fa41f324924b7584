#pragma once
// Blanks on a photographed page, read only from the word and line boxes that text recognition reports: flat
// printed rules, wide gaps inside a line, and prompts that stop short of the margin. Sizes scale with the
// type, never with absolute pixel counts.
#include "detect/recognition_box.h"

#include <QJsonObject>
#include <QVector>

namespace wn {

// A page reporting more blanks than this has misread something; forty boxes are worse than none.
constexpr int MAX_LAYOUT_BLANKS = 40;

// In the photograph's pixels: `y` is the TOP edge, y downwards.
struct LayoutBlank {
    double x = 0, y = 0, w = 0, h = 0;
    QString why; // "rule", "gap" or "trail"

    QJsonObject toJson() const;
};

// At most MAX_LAYOUT_BLANKS blanks: merged rules and gaps first, then trailing blanks after prompts.
QVector<LayoutBlank> detectBlanksFromLayout(const QVector<RecognitionBox>& words,
                                            const QVector<RecognitionBox>& lines);

} // namespace wn
