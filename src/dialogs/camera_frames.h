#pragma once
// The camera's frames made into pictures, and the page looked for on them, off the interface thread: the
// interface thread only hands over each frame (a shared handle, cheap to copy). One frame is worked on at a
// time; a frame arriving meanwhile waits, and a newer one takes its place, so a slow machine shows fewer
// frames rather than falling behind.
#include "scan/quad.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QVideoFrame>
#include <optional>

namespace wn {

// One frame's work: its picture, and whether the page was looked for on it and what was found.
struct WorkedFrame {
    QImage picture;
    bool searched = false;
    std::optional<Quad> found;
    QString failure; // the image library could not be loaded: no scan can be made
};

class CameraFrames : public QObject {
    Q_OBJECT
  public:
    explicit CameraFrames(QObject* parent = nullptr);
    // Works on `frame` now when nothing is under way, else next, in place of any frame already waiting. The
    // page is looked for at most every DETECT_INTERVAL_MS.
    void take(const QVideoFrame& frame);

  signals:
    void worked(const wn::WorkedFrame& frame);

  private:
    void start(const QVideoFrame& frame);

    QFutureWatcher<WorkedFrame> watcher_;
    bool busy_ = false; // from a frame's start until its result is handed on
    QVideoFrame waiting_;
    QElapsedTimer sinceSearch_;
};

} // namespace wn
