#pragma once
// The small previews the library shows for each document: a JPEG of its first page, 320 pixels wide.
// None of these ever fails: each returns nothing when a preview cannot be made, and the library then shows
// the document icon.
#include "model/page.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace wn {

class PdfDocument;

inline constexpr int THUMB_WIDTH = 320;
inline constexpr double JPEG_QUALITY = 0.72;

// Page 1 of an opened PDF.
std::optional<QByteArray> renderThumbnail(const PdfDocument& doc);
// A first page that is drawn paper.
std::optional<QByteArray> renderTemplateThumbnail(const Page& page);
// A first page that is a captured photo (`image` the encoded, already corrected picture).
std::optional<QByteArray> renderScanThumbnail(const QByteArray& image, const Page& page);

// The preview as the thumbnail record stores it: a "data:image/jpeg;base64,…" text.
QString thumbnailDataUrl(const QByteArray& jpeg);

} // namespace wn
