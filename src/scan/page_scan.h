#pragma once
// One photographed page, from the photo to the JPEG the program stores: find the page's corners, straighten
// it to A4 proportions, clean up its lighting and encode it. Each step that fails falls back to the less
// processed picture, so a capture is never lost over them.
#include "scan/page_kernels.h"

#include <QByteArray>
#include <QMetaType>

namespace wn {

inline constexpr int MAX_EDGE = 1800;
inline constexpr int SCAN_JPEG_QUALITY = 85;
inline constexpr int DETECT_SCALE = 480;
// How far, in pixels of the reduced copy, the paper's real edge is looked for around the corners found on it.
inline constexpr double EDGE_REACH = 6;
// The long edge a photo is decoded at, at most: a page that fills half of it still straightens to its full
// size, and more only costs memory and time.
inline constexpr int PHOTO_EDGE = 2 * MAX_EDGE;

struct CapturedPage {
    QByteArray blob;
    QString mime = QStringLiteral("image/jpeg");
    int width = 0, height = 0;
};

// The photo in `path`, upright, with its long edge at most PHOTO_EDGE. Throws ImageError "That image could not
// be opened." when it cannot be read, or why it is refused.
QImage readScanPhoto(const QString& path);

// The corners of the largest edge contour, in `image`'s pixels, or nothing. The camera's frames are reduced
// to exactly 480 pixels wide; a photo only ever shrinks, to at most 480. The corners found on that copy are
// then moved onto the paper's edges in `image` itself. Throws ScanError when the image library cannot be
// loaded.
std::optional<Quad> findPageQuad(const QImage& image, bool cameraFrame);

// The output size for `quad`: 1273 × 1800 for a portrait page, 1800 × 1273 for a landscape one.
QSize straightenedSize(const Quad& quad);
QImage straightenPage(const QImage& photo, const Quad& quad);
QImage cleanUpPage(const QImage& page);

// Straightens and cleans up (falling back as above) and encodes the result as a JPEG at 0.85. Throws ScanError
// when the image library cannot be loaded.
CapturedPage finishScan(const QImage& photo, const Quad& quad);

// A photo ready for the corner step: where the page was found (when it passes the photo check), else a quad
// inset 4 % from every edge for the user to drag from.
struct PhotoCorners {
    Quad quad;
    bool found = false;
};
PhotoCorners photoCorners(const QImage& photo);

} // namespace wn

Q_DECLARE_METATYPE(wn::CapturedPage)
