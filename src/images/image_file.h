#pragma once
// Reading a picture file the user chose: a regular file of at most 25 MB, decoded by any decoder Qt has,
// turned upright as its EXIF orientation says.
#include <QImage>
#include <stdexcept>

namespace wn {

inline constexpr qint64 MAX_INPUT_BYTES = 25LL * 1024 * 1024;

// A picture that cannot be used; what() is a sentence a user can read.
struct ImageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The decoded picture, upright. Throws ImageError "That image is larger than 25 MB." for a bigger file, and
// `unreadable` when it cannot be read or decoded.
QImage readImageFile(const QString& path, const QString& unreadable);
// The same for bytes already in memory.
QImage readImageBytes(const QByteArray& bytes, const QString& unreadable);

} // namespace wn
