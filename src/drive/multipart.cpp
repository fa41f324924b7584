/*
 * Builds the whole upload in memory as two parts between boundary lines, and returns it with the
 * header value that names the same boundary.
 */
#include "drive/multipart.h"

#include <QDateTime>
#include <QJsonDocument>

namespace wn {

Multipart multipartUpload(const QByteArray& boundaryPrefix, const QJsonObject& metadata,
                          const QByteArray& mediaType, const QByteArray& content) {
    const QByteArray boundary = boundaryPrefix + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    QByteArray body = "--" + boundary + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n" +
                      QJsonDocument(metadata).toJson(QJsonDocument::Compact) + "\r\n--" + boundary +
                      "\r\nContent-Type: " + mediaType + "\r\n\r\n";
    body += content;
    // The two dashes after the boundary mark the end of the last part; without them the body would
    // be incomplete.
    body += "\r\n--" + boundary + "--";
    return {"multipart/related; boundary=" + boundary, body};
}

} // namespace wn
