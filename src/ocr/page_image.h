#pragma once
// A stored page image made ready for recognition.
#include <QByteArray>
#include <QImage>

namespace wn {

// The encoded image (JPEG, PNG, …) decoded upright as its EXIF orientation says, transparency flattened onto
// white, in 8-bit grey. Throws std::runtime_error ("OCR failed: …") when it cannot be decoded.
QImage decodePageImage(const QByteArray& bytes);

} // namespace wn
