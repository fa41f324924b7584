#pragma once
// A form-field widget on a page, in page space (points, origin bottom-left, y up, unrotated).
#include <QRectF>
#include <QString>
#include <optional>

namespace wn {

struct WidgetInfo {
    QString fieldType;           // "Tx", "Btn", "Ch", "Sig", or empty when the field has none
    int fieldFlags = 0;          // the field's /Ff
    int annotFlags = 0;          // the annotation's /F
    std::optional<QRectF> rect;  // none when /Rect is not four numbers
    std::optional<QString> name; // the full field name ("parent.child")

    bool readOnly() const { return fieldFlags & 1; }
    bool multiline() const { return fieldFlags & (1 << 12); }
    bool hidden() const { return annotFlags & (1 << 1); }
};

} // namespace wn
