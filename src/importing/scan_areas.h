#pragma once
// The answer areas of a photographed page: the blanks found among the boxes recognition read on its photo,
// brought from the photo's pixels into the page's points.
#include "model/page.h"
#include "ocr/recognised_page.h"

namespace wn {

// In the page's unrotated frame, y up: a blank after a prompt that stops short of the margin is "suggested",
// any other "auto". None when the photo's size is unknown.
QVector<AnswerArea> scanPageAreas(const RecognisedPage& read, const Page& page);

} // namespace wn
