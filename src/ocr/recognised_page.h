#pragma once
// What one recognition pass reports about a page: its text and the word and line boxes it was read from.
#include "detect/recognition_box.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

namespace wn {

struct RecognisedPage {
    QString text; // lines separated by line breaks; empty when nothing was read
    QVector<RecognitionBox> words, lines;
    int width = 0, height = 0; // the decoded image, in pixels

    // {"text", "words": [BOX…], "lines": [BOX…], "width", "height"}, each BOX as RecognitionBox::toJson.
    QJsonObject toJson() const;
};

} // namespace wn
