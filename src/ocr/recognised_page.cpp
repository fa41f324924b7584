/*
 * Turns one recognised page into a JSON object, sending words and lines through one helper so that
 * both arrays hold boxes of the same form.
 */
#include "ocr/recognised_page.h"

#include <QJsonArray>

namespace wn {

static QJsonArray boxesJson(const QVector<RecognitionBox>& boxes) {
    QJsonArray list;
    for (const RecognitionBox& box : boxes)
        list.append(box.toJson());
    return list;
}

QJsonObject RecognisedPage::toJson() const {
    return {{"text", text},
            {"words", boxesJson(words)},
            {"lines", boxesJson(lines)},
            {"width", width},
            {"height", height}};
}

} // namespace wn
