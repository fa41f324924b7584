#pragma once
// The answer areas of one page, as the editor asks for them when it first draws the page.
#include "model/answer_area.h"
#include "model/page.h"

#include <QVector>

namespace wn {

class PdfDocument;
struct PageContent;

// The areas a page's content shows, without form fields, scored: the drawn shapes, the blanks printed as text
// and the places found among the two (see ruled_text.h), scored against the printed text less its blanks.
QVector<AnswerArea> detectContentAreas(const PageContent& content);

// Page `index` of `doc`, in its unrotated space: its form fields when it has any (a form's fields are also
// drawn as boxes, so the drawn shapes would offer every field twice); otherwise its drawn shapes scored
// against its printed text. A page whose content cannot be read has no areas.
QVector<AnswerArea> detectPdfPageAreas(const PdfDocument& doc, int index);

// Any page record: a PDF page's detected areas (read from `pdf`, its source document), a photographed page's
// stored areas, and none on paper.
QVector<AnswerArea> pageAnswerAreas(const Page& page, const PdfDocument* pdf);

} // namespace wn
