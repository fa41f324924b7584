#pragma once
// Reading a picture file the user chose, decoded by any decoder Qt has and turned upright as its EXIF
// orientation says: a picture to insert is a regular file of at most 25 MB; a photo to scan may be any size of
// file up to a pixel count, and is decoded only as large as the scan needs.
#include <QImage>
#include <stdexcept>

namespace wn {

inline constexpr qint64 MAX_INPUT_BYTES = 25LL * 1024 * 1024;
// The most pixels a photo to scan may have: the largest phone cameras take 200-megapixel photos.
inline constexpr qint64 MAX_PHOTO_PIXELS = 200'000'000;

// A picture that cannot be used; what() is a sentence a user can read.
struct ImageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The decoded picture, upright. Throws ImageError "That image is larger than 25 MB." for a bigger file, and
// `unreadable` when it cannot be read or decoded.
QImage readImageFile(const QString& path, const QString& unreadable);
// The same for bytes already in memory.
QImage readImageBytes(const QByteArray& bytes, const QString& unreadable);

// The photo, upright, decoded straight to a size whose long edge is at most `longEdge` (never enlarged).
// Throws ImageError "That photo is larger than 200 megapixels." for a bigger one, and `unreadable` when it
// cannot be read or decoded.
QImage readPhotoFile(const QString& path, int longEdge, const QString& unreadable);

// The file chooser's filter for every picture format Qt can read: "Images (*.png *.jpg …)".
QString imageFileFilter();

} // namespace wn
