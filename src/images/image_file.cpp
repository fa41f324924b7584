#include "images/image_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace wn {

static QImage decode(QIODevice* device, const QString& unreadable) {
    QImageReader reader(device);
    reader.setAutoTransform(true); // EXIF orientation: a phone photo taken sideways comes out upright
    QImage image = reader.read();
    if (image.isNull()) throw ImageError(unreadable.toStdString());
    return image;
}

static void checkSize(qint64 bytes) {
    if (bytes > MAX_INPUT_BYTES) throw ImageError("That image is larger than 25 MB.");
}

QImage readImageFile(const QString& path, const QString& unreadable) {
    // A regular file only: a pipe or a device has no size to check and may never end.
    if (!QFileInfo(path).isFile()) throw ImageError(unreadable.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw ImageError(unreadable.toStdString());
    checkSize(file.size());
    return decode(&file, unreadable);
}

QImage readImageBytes(const QByteArray& bytes, const QString& unreadable) {
    checkSize(bytes.size());
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, unreadable);
}

} // namespace wn
