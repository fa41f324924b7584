#include "images/image_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <mutex>

namespace wn {

static QImage decode(QImageReader& reader, const QString& unreadable) {
    reader.setAutoTransform(true); // EXIF orientation: a phone photo taken sideways comes out upright
    QImage image = reader.read();
    if (image.isNull()) throw ImageError(unreadable.toStdString());
    return image;
}

// A regular file only: a pipe or a device has no size to check and may never end.
static void openRegularFile(QFile& file, const QString& unreadable) {
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        throw ImageError(unreadable.toStdString());
}

static void checkSize(qint64 bytes) {
    if (bytes > MAX_INPUT_BYTES) throw ImageError("That image is larger than 25 MB.");
}

QImage readImageFile(const QString& path, const QString& unreadable) {
    QFile file(path);
    openRegularFile(file, unreadable);
    checkSize(file.size());
    QImageReader reader(&file);
    return decode(reader, unreadable);
}

QImage readImageBytes(const QByteArray& bytes, const QString& unreadable) {
    checkSize(bytes.size());
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader, unreadable);
}

namespace {

// Room to decode one photo in full. Qt's image reader refuses any allocation above a limit it keeps for the
// whole program (128 MB unless changed) to stop damaged files, and some decoders (a palette or grey PNG, for
// one) decode the whole picture before shrinking it: a 48-megapixel photo needs about 190 MB. While this
// lives, the limit is raised to what this photo needs at full size when that is more, and put back after;
// photos are decoded one at a time, so that the limit always returns to what it was.
class DecodeRoom {
  public:
    DecodeRoom(QSize size, QImage::Format format) : lock_(mutex()) {
        // Qt counts at least 32 bits a pixel, whatever the picture's own depth.
        const qint64 bytesPerPixel = std::max(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
        const int needMb = int((qint64(size.width()) * size.height() * bytesPerPixel >> 20) + 1);
        previousMb_ = QImageReader::allocationLimit();
        if (previousMb_ > 0 && needMb > previousMb_) QImageReader::setAllocationLimit(needMb);
    }
    ~DecodeRoom() { QImageReader::setAllocationLimit(previousMb_); }
    DecodeRoom(const DecodeRoom&) = delete;
    DecodeRoom& operator=(const DecodeRoom&) = delete;

  private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    std::lock_guard<std::mutex> lock_;
    int previousMb_ = 0;
};

} // namespace

QImage readPhotoFile(const QString& path, int longEdge, const QString& unreadable) {
    QFile file(path);
    openRegularFile(file, unreadable);
    QImageReader reader(&file);
    const QSize stored = reader.size(); // as stored, before any turn
    if (stored.isEmpty()) throw ImageError(unreadable.toStdString());
    if (qint64(stored.width()) * stored.height() > MAX_PHOTO_PIXELS)
        throw ImageError("That photo is larger than 200 megapixels.");
    const double scale = double(longEdge) / std::max(stored.width(), stored.height());
    // Decoders that can shrink while decoding (JPEG, for one) never hold the full photo.
    if (scale < 1)
        reader.setScaledSize(QSize(std::max(1, qRound(stored.width() * scale)), std::max(1, qRound(stored.height() * scale))));
    const DecodeRoom room(stored, reader.imageFormat());
    return decode(reader, unreadable);
}

QString imageFileFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace wn
