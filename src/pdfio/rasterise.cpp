/*
 * Turns a PDF into encoded pictures, rendering the pages one after another. Each render runs
 * beside a watchdog thread that aborts their shared RenderControl at the time limit. A null image
 * throws PdfError and ends the whole run, while a failed encoding only skips its page, so match
 * pictures to pages by number, not by position.
 */
#include "pdfio/rasterise.h"

#include "pdfio/pdf_document.h"
#include "pdfio/pdf_error.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLoggingCategory>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wn {

namespace {

// Aborts a render that is still running when the time is up.
class Watchdog {
  public:
    Watchdog(RenderControl& control, int limitMs)
        : thread([this, &control, limitMs] {
              std::unique_lock lock(mutex);
              // False only when the time runs out with finished still unset; the predicate also
              // absorbs spurious wake-ups.
              if (!woken.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return finished; }))
                  control.abort();
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        woken.notify_one();
        thread.join();
    }

  private:
    std::mutex mutex;
    std::condition_variable woken;
    bool finished = false;
    // Declared last so that the mutex, condition and flag its lambda uses are built before it
    // starts.
    std::thread thread;
};

QByteArray encode(const QImage& image, const QByteArray& format, double quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Rounds instead of truncating: 0.29 * 100 is just under 29 in binary and would become 28.
    if (format == "jpeg") writer.setQuality(int(std::lround(quality * 100)));
    if (!writer.write(image)) {
        qWarning("[Wispel Notes] could not encode a page picture: %s", qPrintable(writer.errorString()));
        return {};
    }
    return bytes;
}

} // namespace

QVector<RenderedPage> rasterisePdf(const QByteArray& bytes, const RasteriseOptions& options) {
    const auto doc = PdfDocument::open(bytes);
    const QByteArray format = options.mime == QLatin1String("image/jpeg") ? "jpeg" : "png";
    // PDF points are 1/72 inch: 150 dpi gives about 2.083, so a 612-point width becomes 1275
    // pixels.
    const double scale = options.dpi / 72;
    QVector<RenderedPage> pages;
    for (int n = 1; n <= doc->pageCount(); ++n) {
        RenderControl control;
        QImage image;
        {
            Watchdog watchdog(control, options.pageLimitMs);
            image = doc->render(n - 1, scale, {}, {}, &control);
        }
        if (image.isNull())
            throw PdfError(QStringLiteral("page %1 took too long to render").arg(n).toStdString());
        QByteArray encoded = encode(image, format, options.quality);
        image = QImage(); // only one page's pixels at a time
        if (!encoded.isEmpty()) pages.append({encoded, n});
    }
    return pages;
}

} // namespace wn
