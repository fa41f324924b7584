#pragma once
// What text recognition reports about a photographed page: word and line boxes in the photograph's own
// pixels, y downwards from the top.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

namespace wn {

struct RecognitionBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    QString text;
    double confidence = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }

    // To and from {"rect": {"left", "top", "right", "bottom"}, "text", "confidence"}; absent values read as
    // 0 or "".
    static RecognitionBox fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
};

QVector<RecognitionBox> recognitionBoxesFromJson(const QJsonArray& list);

} // namespace wn
