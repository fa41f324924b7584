/*
 * Converts recognition boxes to and from JSON; both directions must use the same keys, since a
 * mismatched one silently reads as 0 or "".
 */
#include "detect/recognition_box.h"

namespace wn {

RecognitionBox RecognitionBox::fromJson(const QJsonObject& o) {
    // A missing or non-object "rect" becomes an empty object, leaving all four edges, and so width
    // and height, at 0.
    const QJsonObject rect = o.value(QLatin1String("rect")).toObject();
    RecognitionBox box;
    box.left = rect.value(QLatin1String("left")).toDouble();
    box.top = rect.value(QLatin1String("top")).toDouble();
    box.right = rect.value(QLatin1String("right")).toDouble();
    box.bottom = rect.value(QLatin1String("bottom")).toDouble();
    box.text = o.value(QLatin1String("text")).toString();
    box.confidence = o.value(QLatin1String("confidence")).toDouble();
    box.typeHeight = o.value(QLatin1String("typeHeight")).toDouble();
    return box;
}

QJsonObject RecognitionBox::toJson() const {
    return {{"rect", QJsonObject{{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}}},
            {"text", text},
            {"confidence", confidence},
            {"typeHeight", typeHeight}};
}

QVector<RecognitionBox> recognitionBoxesFromJson(const QJsonArray& list) {
    QVector<RecognitionBox> boxes;
    // An entry that is not an object still adds a default box, so indices match the list's.
    for (const QJsonValue& v : list)
        boxes.append(RecognitionBox::fromJson(v.toObject()));
    return boxes;
}

} // namespace wn
