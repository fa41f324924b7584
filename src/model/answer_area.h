#pragma once
#include <QJsonObject>
#include <QRectF>
#include <QString>

namespace wn {

// A place on a page where an answer belongs, in page points. Unlike objects, `y` is the BOTTOM edge.
struct AnswerArea {
    double x = 0, y = 0, w = 0, h = 0;
    QString tier;      // "auto", "suggested" or "ignored"
    // What was drawn: "box", "cell" (of a table, or between two rules), "line" (the space above a line of a
    // block of writing lines) or "rule"; empty when unknown (form fields, scans).
    QString kind;
    // A label printed in the area's top-left corner ("Working:"), as x, y (its lowest reach), w and h in page
    // points; empty when there is none. Never stored: found with the area each time.
    QRectF label;
    double score = 0;
    QString source;    // "form" for form fields, else empty
    QString fieldName; // form fields only
    bool multiline = false;

    QJsonObject toJson() const;
    static AnswerArea fromJson(const QJsonObject& o);
};

} // namespace wn
