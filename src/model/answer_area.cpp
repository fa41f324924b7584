/*
 * Converts an answer area to and from JSON, leaving `label` out in both directions.
 */
#include "model/answer_area.h"

#include "model/json.h"

namespace wn {

using namespace json;

QJsonObject AnswerArea::toJson() const {
    QJsonObject o{{"x", x}, {"y", y}, {"w", w}, {"h", h}, {"tier", tier}, {"score", score}};
    if (!kind.isEmpty()) o.insert("kind", kind);
    // The field name and the multiline flag go with a source; an area without one is saved without
    // them, and they load as empty and false.
    if (!source.isEmpty()) {
        o.insert("source", source);
        o.insert("fieldName", fieldName);
        o.insert("multiline", multiline);
    }
    return o;
}

AnswerArea AnswerArea::fromJson(const QJsonObject& o) {
    AnswerArea a;
    a.x = num(o, "x");
    a.y = num(o, "y");
    a.w = num(o, "w");
    a.h = num(o, "h");
    a.tier = str(o, "tier", "suggested");
    a.score = num(o, "score");
    a.kind = str(o, "kind");
    a.source = str(o, "source");
    a.fieldName = str(o, "fieldName");
    a.multiline = flag(o, "multiline");
    return a;
}

} // namespace wn
