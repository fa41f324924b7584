#pragma once
// Pictures of every page of a PDF, for exporting a finished document as PNG or JPEG.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace wn {

inline constexpr int PAGE_RENDER_LIMIT_MS = 20000;

struct RasteriseOptions {
    QString mime = QStringLiteral("image/png"); // or "image/jpeg"
    double dpi = 150;
    double quality = 0.92; // JPEG only
    int pageLimitMs = PAGE_RENDER_LIMIT_MS;
};

struct RenderedPage {
    QByteArray bytes; // the encoded picture
    int page = 0;     // 1-based
};

// One picture per page, in order, each on white. Only one page's pixels are held at a time. Fails with
// "page {n} took too long to render" when a page is not drawn within the limit; a page the encoder
// cannot write is left out.
QVector<RenderedPage> rasterisePdf(const QByteArray& bytes, const RasteriseOptions& options = {});

} // namespace wn
