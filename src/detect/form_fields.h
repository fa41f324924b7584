#pragma once
// The text fields of a fillable PDF: each states exactly where an answer goes, so nothing is inferred.
#include "model/answer_area.h"
#include "pdfio/widget_info.h"

#include <QStringList>
#include <QVector>

namespace wn {

class PdfDocument;

// The only field types taken as answer areas: free text. Buttons, check boxes, choices and signatures are
// not.
inline const QStringList TEXTUAL_FIELDS = {QStringLiteral("Tx")};

// Every shown, writable text field at least 8 by 6 points, with score 99, tier "auto" and source "form".
QVector<AnswerArea> detectFormFields(const QVector<WidgetInfo>& widgets);
// The same for page `index` of `doc`; a page whose annotations cannot be read has none.
QVector<AnswerArea> detectFormFields(const PdfDocument& doc, int index);

} // namespace wn
