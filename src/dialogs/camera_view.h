#pragma once
// Scanning with this device's camera: a full-window black view with the live picture, the page's outline
// found on it as it moves, the hint, "Cancel" and a round shutter; then the straightened page to review,
// "Retake" or "Use this page". The camera is held only while the view is open.
#include "scan/live_outline.h"
#include "scan/page_scan.h"

#include <QPointer>
#include <QVideoFrame>
#include <QWidget>

class QAbstractButton;
class QCamera;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QVideoSink;

namespace wn {

class CameraFrames;
class CameraPicture;
struct WorkedFrame;

class CameraView : public QWidget {
    Q_OBJECT
  public:
    // Frames come from `source` when given (a test's fake camera), else from this device's camera.
    explicit CameraView(QWidget* window, QVideoSink* source = nullptr);
    ~CameraView() override;

    // Starts the camera and shows the view. False, with the reason in failure(), when there is no camera to
    // use; the view then never shows.
    bool start();
    QString failure() const { return failure_; }
    const LiveOutline& outline() const { return outline_; }

  signals:
    // The page to use, or nothing for "Cancel"; a camera that failed while running gives its reason.
    void finished(std::optional<wn::CapturedPage> page, const QString& failure);

  protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void frameArrived(const QVideoFrame& frame);
    void frameWorked(const WorkedFrame& frame);
    void shoot();
    void review(const CapturedPage& page);
    void retake();
    void finish(std::optional<CapturedPage> page, const QString& failure = {});

    QPointer<QVideoSink> sink_;
    QCamera* camera_ = nullptr;
    QMediaCaptureSession* session_ = nullptr;
    CameraPicture* picture_;
    QLabel* hint_;
    QPushButton* cancel_;
    QAbstractButton* shutterButton_;
    QPushButton* retake_;
    QPushButton* use_;
    QVideoFrame latest_; // what the shutter takes
    CameraFrames* frames_;
    LiveOutline outline_;
    std::optional<CapturedPage> reviewed_;
    QString failure_;
    bool done_ = false;
};

// Opens the camera view and waits for it: the page, or nothing when cancelled. Throws ScanError when the
// camera cannot be used.
std::optional<CapturedPage> captureFromCamera(QWidget* window, QVideoSink* source = nullptr);

} // namespace wn

Q_DECLARE_METATYPE(std::optional<wn::CapturedPage>)
