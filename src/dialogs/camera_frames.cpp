/*
 * Frames come in through take(), are worked on by work() in the thread pool, and leave through the
 * worked signal. The members are touched only on this object's own thread, where the watcher
 * reports back, so they need no lock.
 */
#include "dialogs/camera_frames.h"

#include "scan/live_outline.h"
#include "scan/page_scan.h"

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace wn {

namespace {

WorkedFrame work(const QVideoFrame& frame, bool search) {
    WorkedFrame out;
    out.picture = frame.toImage();
    if (out.picture.isNull() || !search) return out;
    out.searched = true;
    try {
        out.found = findPageQuad(out.picture, true);
    } catch (const ScanError& e) {
        out.failure = QString::fromUtf8(e.what());
    } catch (const std::exception& e) { // a frame where finding fails counts as a miss
        qWarning("[Wispel Notes] no page in this frame: %s", e.what());
    }
    return out;
}

} // namespace

CameraFrames::CameraFrames(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("cameraFrames"));
    connect(&watcher_, &QFutureWatcher<WorkedFrame>::finished, this, [this] {
        // The result is read first, because start() gives the watcher a new future.
        const WorkedFrame done = watcher_.result();
        busy_ = false;
        // The waiting frame is under way while this one is shown.
        if (waiting_.isValid()) start(std::exchange(waiting_, QVideoFrame()));
        emit worked(done);
    });
}

void CameraFrames::take(const QVideoFrame& frame) {
    if (busy_)
        waiting_ = frame;
    else
        start(frame);
}

void CameraFrames::start(const QVideoFrame& frame) {
    // The first frame is searched at once, as the timer is not yet valid; the interval runs from
    // one search's start to the next.
    const bool search = !sinceSearch_.isValid() || sinceSearch_.elapsed() >= DETECT_INTERVAL_MS;
    if (search) sinceSearch_.start();
    busy_ = true;
    watcher_.setFuture(QtConcurrent::run(work, frame, search));
}

} // namespace wn
