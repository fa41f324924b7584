// The two ways a photographed page comes in, and the choice between them: the photo's corner step (dragging,
// "Whole photo", "Straighten") and the camera view, fed here by a fake camera (a video sink the test pushes
// frames into).
#include "dialogs/camera_frames.h"
#include "dialogs/camera_view.h"
#include "dialogs/corner_canvas.h"
#include "dialogs/corner_view.h"
#include "dialogs/scan_source.h"
#include "images/image_file.h"
#include "ui/modal_shell.h"

#include <QLabel>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QtTest>

using namespace wn;

namespace {

// A camera frame: a table with a sheet of paper on it (or only the table).
QImage cameraPicture(bool withPage) {
    QImage picture(1280, 720, QImage::Format_RGB32);
    picture.fill(QColor(55, 45, 35));
    if (withPage) {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(470, 90), QPointF(820, 110), QPointF(800, 640), QPointF(450, 620)}));
    }
    return picture;
}

QVideoFrame frameOf(const QImage& image) {
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_BGRX8888));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < image.height(); ++y)
        memcpy(frame.bits(0) + y * frame.bytesPerLine(0), image.constScanLine(y), size_t(image.width()) * 4);
    frame.unmap();
    return frame;
}

// Sends the camera's next frame and waits until the view has taken in the worker's result for it.
bool push(QVideoSink& sink, CameraView* view, bool withPage) {
    QTest::qWait(DETECT_INTERVAL_MS + 10); // one detection per frame
    QSignalSpy worked(view->findChild<CameraFrames*>(), &CameraFrames::worked);
    sink.setVideoFrame(frameOf(cameraPicture(withPage)));
    return worked.wait(10000);
}

} // namespace

class TestScanViews : public QObject {
    Q_OBJECT
    QWidget window;

  private slots:
    void initTestCase() {
        window.resize(800, 700);
        window.show();
    }

    // In the smallest window the program allows, each source's words show whole, wrapped inside its button;
    // choosing one answers with it.
    void scanSourceWordsShowWhole() {
        QWidget small;
        small.resize(860, 560);
        small.show();
        ModalShell* shell = makeScanSourceDialog(&small);
        QSignalSpy finished(shell, &ModalShell::finished);
        shell->open();
        const QStringList said{"Use a photo", "Best quality — take it with your phone, then choose it here.",
                               "Use this device’s camera",
                               "Quicker, but a laptop webcam struggles with paper."};
        QStringList shown;
        for (const char* id : {"scanPhoto", "scanCamera"}) {
            auto* option = shell->findChild<QPushButton*>(QLatin1String(id));
            for (QLabel* words : option->findChildren<QLabel*>()) {
                shown << words->text();
                QTRY_VERIFY(option->rect().contains(words->geometry()));
                QVERIFY(words->height() >= words->heightForWidth(words->width()));
            }
        }
        QCOMPARE(shown, said);
        QTest::mouseClick(shell->findChild<QPushButton*>(QStringLiteral("scanPhoto")), Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toString(), QStringLiteral("photo"));
    }

    void cornerStep() {
        const QImage photo = readImageFile(WN_TEST_DATA "/scans/01_science_wood_fill.jpg", "unreadable");
        const PhotoCorners corners = photoCorners(photo);
        QVERIFY(corners.found);
        ModalShell* view = makeCornerView(&window, photo, corners);
        view->open();
        bool said = false;
        for (QLabel* l : view->findChildren<QLabel*>())
            said |= l->text() == "Drag the corners if the edges are not quite right.";
        QVERIFY(said);
        auto* canvas = view->findChild<CornerCanvas*>();
        QVERIFY(canvas);
        // The photo fits 704 × 440 on screen here.
        QCOMPARE(canvas->fit(), std::min(704.0 / photo.width(), 440.0 / photo.height()));

        // A drag from near the top-left corner moves it by the same distance in the photo's pixels.
        const QPointF start = canvas->quad().topLeft();
        const QPoint onScreen = (start * canvas->fit()).toPoint() + QPoint(8, 5); // within the grab radius
        QTest::mousePress(canvas, Qt::LeftButton, {}, onScreen);
        QTest::mouseMove(canvas, onScreen + QPoint(20, 10));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, onScreen + QPoint(20, 10));
        const QPointF moved = canvas->quad().topLeft();
        QVERIFY(std::abs(moved.x() - (onScreen.x() + 20) / canvas->fit()) < 1e-6);
        QVERIFY(std::abs(moved.y() - (onScreen.y() + 10) / canvas->fit()) < 1e-6);
        // Far from every corner nothing is grabbed; dragged past the edge, a corner stays on the photo.
        const Quad before = canvas->quad();
        QTest::mousePress(canvas, Qt::LeftButton, {}, canvas->rect().center());
        QTest::mouseMove(canvas, canvas->rect().center() + QPoint(40, 40));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvas->rect().center() + QPoint(40, 40));
        QCOMPARE(canvas->quad(), before);
        QTest::mousePress(canvas, Qt::LeftButton, {}, (moved * canvas->fit()).toPoint());
        QTest::mouseMove(canvas, QPoint(-50, -50));
        QCOMPARE(canvas->quad().topLeft(), QPointF(0, 0));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(0, 0));

        view->findChild<QPushButton*>("wholePhoto")->click();
        QCOMPARE(canvas->quad(), wholeFrame(photo.size()));
        QSignalSpy finished(view, &ModalShell::finished);
        view->findChild<QPushButton*>("straighten")->click();
        QVERIFY(finished.wait(10000));
        const std::optional<CapturedPage> page = scannedPage(view);
        QVERIFY(page);
        QCOMPARE(QSize(page->width, page->height), QSize(1273, 1800));
    }

    void cornerStepWithoutAPage() {
        QImage plain(600, 800, QImage::Format_RGB32);
        plain.fill(QColor(90, 90, 90));
        ModalShell* view = makeCornerView(&window, plain, photoCorners(plain));
        view->open();
        bool said = false;
        for (QLabel* l : view->findChildren<QLabel*>())
            said |= l->text() == "Could not find the page edges — drag the corners onto them.";
        QVERIFY(said);
        QCOMPARE(view->findChild<CornerCanvas*>()->quad(), insetQuad(plain.size(), 0.04));
        view->findChild<QPushButton*>("cornerCancel")->click();
        QVERIFY(!scannedPage(view));
    }

    void cameraFindsThePageAndLosesItAfterFourMisses() {
        QVideoSink sink;
        auto* view = new CameraView(&window, &sink);
        QVERIFY(view->start());
        QCOMPARE(view->findChild<QLabel*>("cameraHint")->text(), QString("Fit the whole page in frame. Hold steady."));
        QVERIFY(push(sink, view, true));
        QVERIFY(view->outline().shown());
        for (int miss = 1; miss <= MAX_MISSES; ++miss) {
            QVERIFY(push(sink, view, false));
            QCOMPARE(bool(view->outline().shown()), miss < MAX_MISSES);
        }
        QSignalSpy finished(view, &CameraView::finished);
        view->findChild<QPushButton*>("cameraCancel")->click();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!finished.first().first().value<std::optional<CapturedPage>>());
    }

    // With no outline shown the shutter still takes a page, from the shape of a standing sheet.
    void shutterWithoutAnOutline() {
        QVideoSink sink;
        auto* view = new CameraView(&window, &sink);
        QVERIFY(view->start());
        QVERIFY(push(sink, view, false));
        QVERIFY(!view->outline().shown());
        QSignalSpy finished(view, &CameraView::finished);
        view->findChild<QAbstractButton*>("shutter")->click();
        auto* use = view->findChild<QPushButton*>("usePage");
        QTRY_VERIFY(use->isVisible());
        QCOMPARE(view->findChild<QLabel*>("cameraHint")->text(), QString("Looks right?"));
        view->findChild<QPushButton*>("retake")->click(); // back to the live picture
        QVERIFY(view->findChild<QAbstractButton*>("shutter")->isVisible());
        view->findChild<QAbstractButton*>("shutter")->click();
        QTRY_VERIFY(use->isVisible());
        use->click();
        QCOMPARE(finished.size(), 1);
        const auto page = finished.first().first().value<std::optional<CapturedPage>>();
        QVERIFY(page);
        // The fallback's shape follows the frame: on a wide webcam frame it is wider than tall.
        QCOMPARE(QSize(page->width, page->height), QSize(1800, 1273));
    }

    // Frames coming faster than they are worked on never queue up: the frame under way is finished, and of
    // those that came meanwhile only the newest is worked on next. Handing a frame over makes no picture of
    // it there and then, on the interface thread.
    void cameraFramesNeverPileUp() {
        CameraFrames frames;
        QSignalSpy worked(&frames, &CameraFrames::worked);
        for (int shade = 1; shade <= 30; ++shade) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(QColor(shade, shade, shade));
            frames.take(frameOf(image));
        }
        QCOMPARE(worked.count(), 0);
        QTRY_VERIFY(worked.count() >= 2);
        QTest::qWait(200); // nothing else comes
        QCOMPARE(worked.count(), 2);
        QCOMPARE(worked[0][0].value<WorkedFrame>().picture.pixelColor(0, 0), QColor(1, 1, 1));
        QCOMPARE(worked[1][0].value<WorkedFrame>().picture.pixelColor(0, 0), QColor(30, 30, 30));
    }

    void noCameraSaysSo() {
        if (!QMediaDevices::videoInputs().isEmpty()) QSKIP("this machine has a camera");
        try {
            captureFromCamera(&window);
            QFAIL("a camera opened");
        } catch (const ScanError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("This device has no camera that can be used here."));
        }
    }
};

QTEST_MAIN(TestScanViews)
#include "tst_scan_views.moc"
