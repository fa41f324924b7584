#include "ocr/page_image.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <stdexcept>

namespace wn {

QImage decodePageImage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A phone photo is stored as the camera held it, with the way up in its EXIF data.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(QStringLiteral("OCR failed: the image could not be read (%1).")
                                     .arg(reader.errorString())
                                     .toStdString());
    if (image.hasAlphaChannel()) {
        // Transparent pixels would turn black in grey; a page shows them as paper.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace wn
