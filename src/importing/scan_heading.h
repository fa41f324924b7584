#pragma once
// The heading of a photographed page, read from the lines recognition found on it: what a PDF's largest
// type is to its title line.
#include "detect/recognition_box.h"

#include <QVector>

namespace wn {

// The line set in the largest type among those read with confidence, when its type stands out from the
// page's other lines; empty when none does. Recognition measures type less exactly than a PDF states it, so
// a line only a little larger than the text around it is no heading.
QString scanHeading(const QVector<RecognitionBox>& lines);

} // namespace wn
