// Scanning a photographed page, step by step, on a 12-megapixel phone photo of a worksheet (a photo from
// tests/data/scans enlarged to 3000 × 4000):
//   - corner finding on the photo, and on a 1920 × 1080 camera frame (the live preview needs under 150 ms);
//   - straightening and the lighting clean-up;
//   - the whole scan to a stored page: decoding the JPEG, finding the corners, straightening, cleaning up,
//     encoding, storing the picture and the document and the preview (under 2 s; recognition excluded).
// The first call, which loads the image library, is reported on its own.
//   bench_scan [RUNS]    median of RUNS (7) runs, ms
#include "images/image_file.h"
#include "importing/scan_storing.h"
#include "scan/page_scan.h"
#include "store/document_store.h"
#include "timing.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace wn;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    const QImage source = readImageFile(QStringLiteral(WN_SOURCE_DIR "/tests/data/scans/01_science_wood_fill.jpg"), "?");
    const QImage photo = source.scaled(3000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 90);
    const QImage frame = source.scaled(1080, 1440).copy(0, 180, 1080, 1080).scaled(1920, 1080);

    std::printf("photo %dx%d (%.1f MP), %.1f MB as JPEG\n", photo.width(), photo.height(),
                photo.width() * photo.height() / 1e6, jpeg.size() / 1048576.0);
    std::printf("first corner finding, loading the image library: %8.1f ms\n",
                medianOf(1, [&] { findPageQuad(photo, false); }));
    std::printf("corners, 12 MP photo:                            %8.1f ms\n",
                medianOf(runs, [&] { findPageQuad(photo, false); }));
    std::printf("corners, 1920x1080 camera frame:                 %8.1f ms\n",
                medianOf(runs, [&] { findPageQuad(frame, true); }));
    const PhotoCorners corners = photoCorners(photo);
    std::printf("straighten:                                      %8.1f ms\n",
                medianOf(runs, [&] { straightenPage(photo, corners.quad); }));
    const QImage straight = straightenPage(photo, corners.quad);
    std::printf("clean-up:                                        %8.1f ms\n",
                medianOf(runs, [&] { cleanUpPage(straight); }));
    std::printf("straighten, clean up and encode:                 %8.1f ms\n",
                medianOf(runs, [&] { finishScan(photo, corners.quad); }));

    QTemporaryDir dir;
    DocumentStore store(dir.filePath(QStringLiteral("data")));
    store.listCategories(); // the store is created before timing
    std::printf("whole scan to a stored page:                     %8.1f ms\n", medianOf(runs, [&] {
                    const QImage decoded = readImageBytes(jpeg, "?");
                    const PhotoCorners found = photoCorners(decoded);
                    const CapturedPage page = finishScan(decoded, found.quad);
                    storeScanDocument(store, page.blob, page.mime, page.width, page.height);
                }));
    return 0;
}
