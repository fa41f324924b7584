#pragma once
// Drive's multipart upload body: the file's metadata as JSON, then its bytes.
#include <QByteArray>
#include <QJsonObject>

namespace wn {

struct Multipart {
    QByteArray contentType; // "multipart/related; boundary=…"
    QByteArray body;
};

// `boundaryPrefix` followed by the current time in milliseconds is the boundary.
Multipart multipartUpload(const QByteArray& boundaryPrefix, const QJsonObject& metadata,
                          const QByteArray& mediaType, const QByteArray& content);

} // namespace wn
