/*
 * Brings a picture into one of two stored forms and works out where it sits on a page.
 * prepareImage decodes a file and passes it to preparePicture, which shrinks before it encodes;
 * placeOnPage needs only pixel and page sizes.
 */
#include "images/prepare_image.h"

#include "images/image_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace wn {

static QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) throw ImageError("Could not read that image.");
    return bytes;
}

PreparedImage prepareImage(const QString& path) {
    // The decoders are Qt's own.
    const QImage image = readImageFile(path, QStringLiteral("That file is not an image this program can open."));
    // The decoded QImage no longer knows its file format, so the file is opened again and judged
    // by its content, not its extension.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return preparePicture(image, QImageReader::imageFormat(&file) == "png");
}

PreparedImage preparePicture(QImage image, bool png) {
    const int longEdge = std::max(image.width(), image.height());
    if (longEdge > PREPARED_LONG_EDGE) {
        const double scale = double(PREPARED_LONG_EDGE) / longEdge;
        // A 5000 by 1 picture scales by 0.44, and its height would round to 0 without the lower
        // bound of 1.
        image = image.scaled(std::max(1, int(std::lround(image.width() * scale))),
                             std::max(1, int(std::lround(image.height() * scale))), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    PreparedImage out;
    if (png) {
        out.blob = encode(image, "PNG", -1);
        out.mime = QStringLiteral("image/png");
    } else {
        QImage flat(image.size(), QImage::Format_RGB32);
        // JPEG has no transparency, and a new QImage starts with undefined pixels that would show
        // through.
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        out.blob = encode(flat, "JPEG", PREPARED_JPEG_QUALITY);
        out.mime = QStringLiteral("image/jpeg");
    }
    out.width = image.width();
    out.height = image.height();
    return out;
}

PlacedImage placeOnPage(double pageWidth, double pageHeight, int imageWidth, int imageHeight) {
    double w = imageWidth, h = imageHeight;
    // A 624 by 400 picture on a 600 by 800 page: 312 / 624 = 0.5 is the least, so it becomes 312
    // by 200 at x 144, top edge 500.
    const double scale = std::min({1.0, pageWidth * 0.52 / w, pageHeight * 0.42 / h});
    w *= scale;
    h *= scale;
    return {(pageWidth - w) / 2, (pageHeight + h) / 2, w, h};
}

} // namespace wn
