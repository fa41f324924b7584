#pragma once
#include <QJsonObject>
#include <QString>

namespace wn {

// A place on a page where an answer belongs, in page points. Unlike objects, `y` is the BOTTOM edge.
struct AnswerArea {
    double x = 0, y = 0, w = 0, h = 0;
    QString tier;      // "auto", "suggested" or "ignored"
    QString kind;      // what was drawn: "box", "cell" or "rule"; empty when unknown (form fields, scans)
    double score = 0;
    QString source;    // "form" for form fields, else empty
    QString fieldName; // form fields only
    bool multiline = false;

    QJsonObject toJson() const;
    static AnswerArea fromJson(const QJsonObject& o);
};

} // namespace wn
