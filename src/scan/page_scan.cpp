/*
 * Turns a decoded photo into the stored page: corners are found at a reduced size, the page is
 * warped to a fixed output size, its lighting is flattened and the result is encoded. A quad is in
 * the pixels of the image it was found on, so finishScan must be given that same photo. In both
 * finishScan and photoCorners a ScanError goes on to the caller, while another standard exception
 * is logged and a simpler result is returned.
 */
#include "scan/page_scan.h"

#include "images/image_file.h"
#include "model/catalogues.h"
#include "scan/paper_edges.h"

#include <QBuffer>
#include <cmath>

namespace wn {

QImage readScanPhoto(const QString& path) {
    return readPhotoFile(path, PHOTO_EDGE, QStringLiteral("That image could not be opened."));
}

std::optional<Quad> findPageQuad(const QImage& image, bool cameraFrame) {
    if (image.isNull()) return std::nullopt;
    const double scale = cameraFrame ? double(DETECT_SCALE) / image.width()
                                     : std::min(1.0, double(DETECT_SCALE) / image.width());
    const QSize small(std::max(1, int(std::lround(image.width() * scale))),
                      std::max(1, int(std::lround(image.height() * scale))));
    const std::optional<Quad> found = pageKernels().findCorners(image, small);
    if (!found) return std::nullopt;
    // A photo 3600 pixels wide is searched at 480, so the corners are multiplied by 7.5 and the
    // edge is looked for within 6 × 7.5 = 45 photo pixels. A camera frame narrower than 480 gives
    // a factor below 1, and the reach then stays at 6.
    const double enlarge = double(image.width()) / small.width();
    return snapToPaperEdges(image, found->scaled(enlarge), EDGE_REACH * std::max(1.0, enlarge));
}

QSize straightenedSize(const Quad& quad) {
    const int shortEdge = int(std::lround(MAX_EDGE * A4_WIDTH / A4_HEIGHT));
    return quad.portrait() ? QSize(shortEdge, MAX_EDGE) : QSize(MAX_EDGE, shortEdge);
}

QImage straightenPage(const QImage& photo, const Quad& quad) {
    return pageKernels().warp(photo, quad, straightenedSize(quad));
}

QImage cleanUpPage(const QImage& page) {
    return pageKernels().flatten(page);
}

static QByteArray jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", SCAN_JPEG_QUALITY)) throw ScanError("The page could not be saved as a picture.");
    return bytes;
}

CapturedPage finishScan(const QImage& photo, const Quad& quad) {
    // `page` is replaced only after a step has succeeded: a throw from the cleanup leaves the
    // straightened page, one from the warp leaves the photo.
    QImage page = photo;
    try {
        page = straightenPage(photo, quad);
        page = cleanUpPage(page);
    } catch (const ScanError&) {
        throw; // without the image library there is no scan to make
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the page was kept less processed: %s", e.what());
    }
    return {jpeg(page), QStringLiteral("image/jpeg"), page.width(), page.height()};
}

PhotoCorners photoCorners(const QImage& photo) {
    std::optional<Quad> found;
    try {
        found = findPageQuad(photo, false);
    } catch (const ScanError&) {
        throw;
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the page edges were not found: %s", e.what());
    }
    if (found && acceptPhotoQuad(*found, photo.size())) return {*found, true};
    return {insetQuad(photo.size(), 0.04), false};
}

} // namespace wn
