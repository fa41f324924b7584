#pragma once
// A picture put onto a page is normalised once, when it is inserted: at most 2200 pixels on its long edge,
// a PNG kept as PNG with its transparency, anything else drawn over white as a JPEG. So whatever is on a page
// is certain to export (the PDF writer takes only PNG and JPEG).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace wn {

inline constexpr int PREPARED_LONG_EDGE = 2200;
inline constexpr int PREPARED_JPEG_QUALITY = 88;

struct PreparedImage {
    QByteArray blob;
    QString mime; // "image/png" or "image/jpeg"
    int width = 0, height = 0;
};

// A picture file. Throws ImageError: "That image is larger than 25 MB.", "That file is not an image this
// program can open." or "Could not read that image." when it cannot be encoded.
PreparedImage prepareImage(const QString& path);
// A picture already decoded (a pasted screenshot): kept as PNG when `png`, else drawn over white as a JPEG.
PreparedImage preparePicture(QImage image, bool png);

// Where a new picture goes on a page, in points with `y` its top edge (y up): its pixel size as points unless
// that is more than 52 % of the page's width or 42 % of its height, then scaled down to fit both; centred.
struct PlacedImage {
    double x = 0, y = 0, w = 0, h = 0;
};
PlacedImage placeOnPage(double pageWidth, double pageHeight, int imageWidth, int imageHeight);

} // namespace wn
