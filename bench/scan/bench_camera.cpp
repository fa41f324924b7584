// The camera view fed 1920 × 1080 frames at 30 a second, a photographed worksheet in them, in the two kinds a
// webcam gives at that size: NV12 and JPEG (MJPEG). For each, over SECONDS: the interface thread's processor
// time (all its event handling: taking frames, showing them, painting) per frame and its longest single piece
// of work, how many frames the live picture shows a second, and one paint of the live picture.
//   bench_camera [SECONDS]    (5)
#include "busy_time.h"
#include "dialogs/camera_picture.h"
#include "dialogs/camera_view.h"
#include "images/image_file.h"
#include "timing.h"

#include <QBuffer>
#include <QEventLoop>
#include <QPainter>
#include <QThread>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace wn;

namespace {

// `image` as an NV12 frame: full-size luma, chroma at half size in both directions.
QVideoFrame nv12Frame(const QImage& image) {
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* luma = frame.bits(0) + y * frame.bytesPerLine(0);
        uchar* chroma = frame.bits(1) + (y / 2) * frame.bytesPerLine(1);
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
            luma[x] = uchar(16 + (66 * r + 129 * g + 25 * b) / 256);
            if (y % 2 == 0 && x % 2 == 0) {
                chroma[x] = uchar(128 + (-38 * r - 74 * g + 112 * b) / 256);
                chroma[x + 1] = uchar(128 + (112 * r - 94 * g - 18 * b) / 256);
            }
        }
    }
    frame.unmap();
    return frame;
}

// `image` as a JPEG frame: the encoded picture at the start of the frame's buffer.
QVideoFrame jpegFrame(const QImage& image) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_Jpeg));
    frame.map(QVideoFrame::WriteOnly);
    memcpy(frame.bits(0), jpeg.constData(), size_t(std::min<qsizetype>(jpeg.size(), frame.mappedBytes(0))));
    frame.unmap();
    return frame;
}

// A new frame holding `frame`'s picture: a camera hands over a new frame each time, and a frame keeps the
// picture once made of it.
QVideoFrame freshCopy(const QVideoFrame& frame) {
    QVideoFrame source = frame, copy(frame.surfaceFormat());
    source.map(QVideoFrame::ReadOnly);
    copy.map(QVideoFrame::WriteOnly);
    for (int plane = 0; plane < source.planeCount(); ++plane)
        memcpy(copy.bits(plane), source.bits(plane),
               size_t(std::min(source.mappedBytes(plane), copy.mappedBytes(plane))));
    copy.unmap();
    source.unmap();
    return copy;
}

// Runs a camera view for `seconds` on copies of `frames` in turn, 30 a second, handed over from a thread of
// their own as a camera's are.
void measure(TimedApplication& app, QWidget& window, const char* kind, const QVideoFrame (&frames)[2],
             int seconds) {
    QVideoSink sink;
    auto* view = new CameraView(&window, &sink);
    if (!view->start()) return;
    auto* live = view->findChild<CameraPicture*>();
    app.watched = live;

    int pushed = 0;
    QElapsedTimer run;
    std::unique_ptr<QThread> camera(QThread::create([&] {
        while (run.elapsed() < seconds * 1000) {
            sink.setVideoFrame(freshCopy(frames[pushed % 2]));
            ++pushed;
            QThread::msleep(std::max<qint64>(0, pushed * 1000 / 30 - run.elapsed()));
        }
    }));
    app.busy = app.longest = 0;
    app.paints = 0;
    app.counting = true;
    run.start();
    QEventLoop running;
    QObject::connect(camera.get(), &QThread::finished, &running, &QEventLoop::quit);
    camera->start();
    running.exec();
    app.counting = false;
    const double elapsed = run.elapsed();
    const int shown = app.paints;
    const double paint = medianOf(15, [&] { live->repaint(); });
    std::printf(
        "%s, %d frames of 1920x1080 over %d s:\n"
        "  interface thread busy %.2f ms a frame (%.0f%% of the time); longest piece of work %.1f ms\n"
        "  live picture painted %.1f times a second; one paint of it: %.2f ms; outline shown: %s\n",
        kind, pushed, seconds, app.busy / pushed, 100 * app.busy / elapsed, app.longest,
        shown / double(seconds), paint, view->outline().shown() ? "yes" : "no");
    delete view;
}

} // namespace

int main(int argc, char** argv) {
    TimedApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    const QImage source =
        readImageFile(QStringLiteral(WN_SOURCE_DIR "/tests/data/scans/01_science_wood_fill.jpg"), "?");
    // The whole page in view, on a table; a mirrored copy in turn with it, so no frame repeats the one
    // before.
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(96, 72, 48));
    QPainter(&picture).drawImage(QRect(560, 20, 780, 1040), source);
    const QImage mirrored = picture.mirrored(true, false);

    QWidget window;
    window.resize(1280, 900);
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    findPageQuad(picture, true); // the image library is loaded beforehand
    measure(app, window, "NV12", {nv12Frame(picture), nv12Frame(mirrored)}, seconds);
    measure(app, window, "JPEG", {jpegFrame(picture), jpegFrame(mirrored)}, seconds);
    return 0;
}
