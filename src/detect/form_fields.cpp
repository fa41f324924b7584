#include "detect/form_fields.h"

#include "pdfio/pdf_document.h"

#include <QDebug>

namespace wn {

namespace {

// Annotation flag NoView: kept in the file but never drawn on screen, like Hidden.
constexpr int ANNOT_NO_VIEW = 1 << 5;
// A field smaller than this either way is a hidden one.
constexpr double MIN_FIELD_W = 8, MIN_FIELD_H = 6;
constexpr double FORM_SCORE = 99;

bool takesText(const WidgetInfo& widget) {
    return TEXTUAL_FIELDS.contains(widget.fieldType) && !widget.readOnly() && !widget.hidden() &&
           !(widget.annotFlags & ANNOT_NO_VIEW);
}

} // namespace

QVector<AnswerArea> detectFormFields(const QVector<WidgetInfo>& widgets) {
    QVector<AnswerArea> areas;
    for (const WidgetInfo& widget : widgets) {
        if (!takesText(widget) || !widget.rect) continue;
        const QRectF r = widget.rect->normalized();
        if (r.width() < MIN_FIELD_W || r.height() < MIN_FIELD_H) continue;
        AnswerArea area;
        area.x = r.x();
        area.y = r.y();
        area.w = r.width();
        area.h = r.height();
        area.tier = QStringLiteral("auto");
        area.score = FORM_SCORE;
        area.source = QStringLiteral("form");
        area.fieldName = widget.name.value_or(QString());
        area.multiline = widget.multiline();
        areas.append(area);
    }
    return areas;
}

QVector<AnswerArea> detectFormFields(const PdfDocument& doc, int index) {
    try {
        return detectFormFields(doc.widgets(index));
    } catch (const std::exception& e) {
        // A damaged annotation tree must not stop the page: its drawn shapes are read instead.
        qWarning().noquote() << "[Wispel Notes] form fields of page" << index + 1
                             << "unreadable:" << e.what();
        return {};
    }
}

} // namespace wn
