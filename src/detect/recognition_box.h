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
    // The height of the box's type, as the engine fits its row (x-height and ascenders, in pixels): what a
    // PDF's font size is to its text; 0 when unknown.
    double typeHeight = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }

    // To and from {"rect": {"left", "top", "right", "bottom"}, "text", "confidence", "typeHeight"}; absent
    // values read as 0 or "".
    static RecognitionBox fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
};

QVector<RecognitionBox> recognitionBoxesFromJson(const QJsonArray& list);

} // namespace wn
