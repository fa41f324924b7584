/*
 * Makes each preview by the same path: work out the pixel size and scale from the page's size in
 * points, draw or render into an image, then encode that as JPEG. The three render functions
 * differ only in the drawing step, which they hand to attempt() as a lambda. Throwing inside the
 * lambda is therefore the way to report a failure.
 */
#include "thumbs/thumbnail.h"

#include "paper/draw_paper.h"
#include "pdfio/pdf_document.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace wn {

namespace {

QByteArray encodeJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(JPEG_QUALITY * 100)));
    if (!writer.write(image)) throw std::runtime_error(writer.errorString().toStdString());
    return bytes;
}

// A page `width` × `height` points scaled to THUMB_WIDTH pixels wide, at least one pixel each way.
QSize thumbSize(double width, double height, double& scale) {
    // For a page of 595 × 842 points the scale is 320 / 595, about 0.538, and the height 452.8
    // rounds to 453, giving 320 × 453. The caller gets the scale back through the reference.
    scale = THUMB_WIDTH / width;
    return QSize(std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale))));
}

// Runs `make`; any failure is logged under `what` and gives nothing.
template <class Make> std::optional<QByteArray> attempt(const char* what, Make&& make) {
    try {
        // Encoding happens inside the try as well, so a failed JPEG write ends the same way as a
        // failed drawing.
        return encodeJpeg(make());
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] %s failed: %s", what, e.what());
    } catch (...) {
        qWarning("[Wispel Notes] %s failed", what);
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> renderThumbnail(const PdfDocument& doc) {
    return attempt("thumbnail", [&] {
        const QSizeF view = doc.pageSize(0);
        double scale = 0;
        const QSize size = thumbSize(view.width(), view.height(), scale);
        return doc.render(0, scale, {}, size);
    });
}

std::optional<QByteArray> renderTemplateThumbnail(const Page& page) {
    return attempt("template thumbnail", [&] {
        const double width = page.effectiveWidth(), height = page.effectiveHeight();
        double scale = 0;
        // thumbSize also sets `scale`, so this line has to come before drawPaper uses it.
        QImage image(thumbSize(width, height, scale), QImage::Format_RGB32);
        if (image.isNull()) throw std::runtime_error("no memory for the preview");
        QPainter painter(&image);
        const QString paper =
            page.from && !page.from->paper.isEmpty() ? page.from->paper : QStringLiteral("plain");
        drawPaper(painter, paper, width, height, scale);
        // The painter is bound to the image until it ends, so it ends before the image is
        // returned.
        painter.end();
        return image;
    });
}

std::optional<QByteArray> renderScanThumbnail(const QByteArray& photo, const Page& page) {
    return attempt("scan thumbnail", [&] {
        double scale = 0;
        QImage image(thumbSize(page.effectiveWidth(), page.effectiveHeight(), scale), QImage::Format_RGB32);
        if (image.isNull()) throw std::runtime_error("no memory for the preview");
        // A new QImage has uninitialised pixels, which would show through a photo with transparent
        // parts.
        image.fill(Qt::white);
        QImage decoded;
        if (!decoded.loadFromData(photo)) throw std::runtime_error("the photo could not be decoded");
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The photo is stretched to fill the page's box, whatever its own proportions.
        painter.drawImage(image.rect(), decoded);
        painter.end();
        return image;
    });
}

QString thumbnailDataUrl(const QByteArray& jpeg) {
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

} // namespace wn
