/*
 * Runs the camera screen from live picture to accepted page. Frames from the sink go to
 * CameraFrames, come back through frameWorked() and are shown with the current outline; shoot()
 * turns the newest frame into a page on a worker, and review() holds it until it is retaken or
 * used. Two members steer this: reviewed_ being set freezes the live picture, and done_ marks the
 * view as over. captureFromCamera() wraps it all in a nested event loop, so its caller simply
 * waits for the answer.
 */
#include "dialogs/camera_view.h"

#include "dialogs/camera_frames.h"
#include "dialogs/camera_picture.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QCamera>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QVideoSink>
#include <QtConcurrent>

namespace wn {

namespace {

const QString LIVE_HINT = QStringLiteral("Fit the whole page in frame. Hold steady.");

// The round shutter: a white ring with a white centre.
class ShutterButton : public QAbstractButton {
  public:
    ShutterButton() {
        setObjectName(QStringLiteral("shutter"));
        setAccessibleName(QStringLiteral("Capture"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(64, 64);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 4));
        p.setBrush(Qt::NoBrush);
        // Inset by half the pen's width, so the 4-wide ring covers 0 to 4 from the edge without
        // being clipped; the centre starts at 9, leaving a gap of 5.
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? QColor(220, 220, 220) : QColor(Qt::white));
        p.drawEllipse(QRectF(rect()).adjusted(9, 9, -9, -9));
        if (hasFocus()) {
            p.setPen(QPen(QColor(0x30, 0xd1, 0x58), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
};

// The rear camera when there is one, else any; its format the nearest to 1920 × 1080.
QCameraDevice chooseCamera() {
    for (const QCameraDevice& d : QMediaDevices::videoInputs())
        if (d.position() == QCameraDevice::BackFace) return d;
    // With no camera at all this is a null device, which start() checks for.
    return QMediaDevices::defaultVideoInput();
}

QCameraFormat idealFormat(const QCameraDevice& device) {
    QCameraFormat best;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    for (const QCameraFormat& f : device.videoFormats()) {
        // Only the pixel count is compared, not the proportions or the frame rate: 1600 × 1200 is
        // 153,600 pixels away and beats 1280 × 720, which is 1,152,000 away. On a tie the first
        // listed stays. A device listing no formats gives a null format, and start() then leaves
        // the camera's own setting.
        const qint64 gap = std::abs(qint64(f.resolution().width()) * f.resolution().height() - 1920LL * 1080);
        if (gap < bestGap) {
            bestGap = gap;
            best = f;
        }
    }
    return best;
}

QPushButton* barButton(const QString& id, const QString& text) {
    // Made without a parent; the view takes ownership when the bar's layout is added to its own.
    QPushButton* b = makeButton(id, text, QStringLiteral("cameraBar"), nullptr);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: white; border: 1px solid "
                                    "rgba(255,255,255,0.5); border-radius: 18px; padding: 8px 18px; }"
                                    "QPushButton:focus { border-color: #30d158; }"));
    return b;
}

} // namespace

CameraView::CameraView(QWidget* window, QVideoSink* source) : QWidget(window), sink_(source) {
    setObjectName(QStringLiteral("cameraView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#cameraView { background: black; } QLabel { color: white; }"));
    hide();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 24, 16, 24);
    col->setSpacing(14);
    col->addStretch(1);
    picture_ = new CameraPicture(this);
    col->addWidget(picture_, 0, Qt::AlignHCenter);
    hint_ = makeLabel(QStringLiteral("cameraHint"), LIVE_HINT, {}, this);
    hint_->setAlignment(Qt::AlignCenter);
    col->addWidget(hint_);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(16);
    cancel_ = barButton(QStringLiteral("cameraCancel"), QStringLiteral("Cancel"));
    auto* shutter = new ShutterButton;
    shutterButton_ = shutter;
    retake_ = barButton(QStringLiteral("retake"), QStringLiteral("Retake"));
    use_ = barButton(QStringLiteral("usePage"), QStringLiteral("Use this page"));
    // The added rule comes after the shared one, so its background and colour win.
    use_->setStyleSheet(use_->styleSheet() + QStringLiteral("QPushButton { background: #30d158; border-color: #30d158; "
                                                            "color: black; font-weight: 600; }"));
    bar->addStretch(1);
    bar->addWidget(cancel_);
    bar->addWidget(shutter);
    bar->addWidget(retake_);
    bar->addWidget(use_);
    bar->addStretch(1);
    col->addLayout(bar);
    col->addStretch(1);
    retake_->hide();
    use_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    connect(shutter, &QAbstractButton::clicked, this, &CameraView::shoot);
    connect(retake_, &QPushButton::clicked, this, &CameraView::retake);
    connect(use_, &QPushButton::clicked, this, [this] { finish(reviewed_); });
    frames_ = new CameraFrames(this);
    connect(frames_, &CameraFrames::worked, this, &CameraView::frameWorked);
}

CameraView::~CameraView() {
    // Covers a view destroyed without finish(), for instance along with its window. The camera is
    // a child object, and children are deleted only after this body has run.
    if (camera_) camera_->stop();
}

bool CameraView::start() {
    if (!sink_) {
        const QCameraDevice device = chooseCamera();
        if (device.isNull()) {
            failure_ = QStringLiteral("This device has no camera that can be used here.");
            return false;
        }
        camera_ = new QCamera(device, this);
        if (camera_->error() != QCamera::NoError) { // refused while being made
            failure_ = camera_->errorString().isEmpty() ? QStringLiteral("Could not open the camera.")
                                                        : camera_->errorString();
            return false;
        }
        if (const QCameraFormat format = idealFormat(device); !format.isNull()) camera_->setCameraFormat(format);
        session_ = new QMediaCaptureSession(this);
        session_->setCamera(camera_);
        sink_ = new QVideoSink(this);
        session_->setVideoSink(sink_);
        // Connected before the camera starts, so that an error raised during camera_->start()
        // already reaches finish() and sets done_.
        connect(camera_, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& reason) {
            finish(std::nullopt, reason.isEmpty() ? QStringLiteral("Could not open the camera.") : reason);
        });
        camera_->start();
        if (done_) return false; // failed while starting: finish() has said why
    }
    connect(sink_, &QVideoSink::videoFrameChanged, this, &CameraView::frameArrived);
    parentWidget()->installEventFilter(this); // the view covers the window at every size
    setGeometry(parentWidget()->rect());
    show();
    raise();
    shutterButton_->setFocus();
    return true;
}

void CameraView::resizeEvent(QResizeEvent*) {
    // The live picture: at most 640 pixels or 92 % of the window wide, and 60 % of it high.
    const QWidget* window = parentWidget();
    // A window 600 × 800 gives 552 × 480; from 696 wide upward the limit of 640 holds.
    picture_->setFixedSize(std::min(640, int(window->width() * 0.92)), int(window->height() * 0.6));
}

void CameraView::keyPressEvent(QKeyEvent* event) {
    // Escape cancels only the live view. While a page is under review it goes to the base class,
    // so the captured page is not dropped by that key.
    if (event->key() == Qt::Key_Escape && !reviewed_) finish(std::nullopt);
    else QWidget::keyPressEvent(event);
}

// The frame is made into a picture, and the page looked for on it, on a worker (see CameraFrames).
void CameraView::frameArrived(const QVideoFrame& frame) {
    // The camera keeps running during review, so its frames are turned away here; that is why
    // retake() has nothing to restart.
    if (reviewed_ || done_ || !frame.isValid()) return;
    // Kept apart from the frames being worked on, so the shutter takes the newest frame even if it
    // has not been shown yet.
    latest_ = frame;
    frames_->take(frame);
}

void CameraView::frameWorked(const WorkedFrame& frame) {
    // A frame handed over before the review began can come back after it, and would paint over the
    // page being reviewed.
    if (reviewed_ || done_) return;
    if (!frame.failure.isEmpty()) {
        finish(std::nullopt, frame.failure);
        return;
    }
    if (frame.picture.isNull()) return;
    // A frame that was not searched has no quad either, and feeding it would look like a miss.
    if (frame.searched) outline_.feed(frame.found, frame.picture.size());
    picture_->setPicture(frame.picture, outline_.shown());
}

void CameraView::shoot() {
    if (!latest_.isValid() || reviewed_) return;
    const std::optional<Quad> outline = outline_.shown();
    // Stays disabled until the worker is done, so a second press cannot start another capture
    // meanwhile.
    shutterButton_->setEnabled(false);
    auto* watcher = new QFutureWatcher<std::optional<CapturedPage>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        shutterButton_->setEnabled(true);
        try {
            // An exception that ended the worker's run is thrown again by result(), here on the
            // interface thread. An empty result means the frame gave no picture: the live view
            // goes on and the shutter can be pressed again.
            if (const std::optional<CapturedPage> page = watcher->result()) review(*page);
        } catch (const std::exception& e) {
            finish(std::nullopt, QString::fromUtf8(e.what()));
        }
    });
    // The frame is made into a picture there too, off the interface thread.
    watcher->setFuture(QtConcurrent::run([frame = latest_, outline]() -> std::optional<CapturedPage> {
        const QImage picture = frame.toImage();
        if (picture.isNull()) return std::nullopt;
        // Never lost because the outline dropped a beat: without one, the shape of a standing sheet.
        return finishScan(picture, outline.value_or(cameraFallbackQuad(picture.size())));
    }));
}

void CameraView::review(const CapturedPage& page) {
    // Set first, as this is what stops live frames from replacing the picture. The page shown is
    // decoded from the same bytes that "Use this page" hands on.
    reviewed_ = page;
    picture_->setPicture(QImage::fromData(page.blob), std::nullopt);
    hint_->setText(QStringLiteral("Looks right?"));
    cancel_->hide();
    shutterButton_->hide();
    retake_->show();
    use_->show();
    use_->setFocus();
}

void CameraView::retake() {
    reviewed_.reset();
    // The old outline belongs to the earlier shot; left in place, it could be drawn on, or used to
    // cut, a page lying elsewhere.
    outline_.clear();
    hint_->setText(LIVE_HINT);
    retake_->hide();
    use_->hide();
    cancel_->show();
    shutterButton_->show();
    shutterButton_->setFocus();
}

bool CameraView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void CameraView::finish(std::optional<CapturedPage> page, const QString& failure) {
    // A camera error, a button and a failed capture can each end the view; the first one decides
    // and finished is emitted once.
    if (done_) return;
    done_ = true;
    failure_ = failure;
    if (camera_) camera_->stop(); // released on every way out
    hide();
    emit finished(page, failure);
    // Deferred, so the view is still there for the code that called finish(), and for
    // captureFromCamera() to read failure() when start() returns false.
    deleteLater();
}

// Returns the accepted page, or nothing if the user cancelled; a failure is thrown as ScanError.
std::optional<CapturedPage> captureFromCamera(QWidget* window, QVideoSink* source) {
    auto* view = new CameraView(window, source);
    std::optional<CapturedPage> page;
    QString failure;
    QEventLoop loop;
    QObject::connect(view, &CameraView::finished, &loop,
                     [&](std::optional<CapturedPage> p, const QString& f) {
                         page = p;
                         failure = f;
                         loop.quit();
                     });
    // If the camera fails while starting, finished has already been emitted and its quit() came
    // before the loop ran. Going on to exec() would then wait for a signal that does not come
    // again, so this path throws instead.
    if (!view->start()) {
        const QString why = view->failure().isEmpty() ? QStringLiteral("Could not open the camera.") : view->failure();
        view->deleteLater();
        throw ScanError(why.toStdString());
    }
    loop.exec();
    // Thrown only once the loop has ended, so the exception does not pass through Qt's event
    // handling.
    if (!failure.isEmpty()) throw ScanError(failure.toStdString());
    return page;
}

} // namespace wn
