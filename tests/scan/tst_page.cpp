// The scan's image work on a photo the test draws, with the page's corners known: finding them, straightening
// and cleaning up, and that OpenCV is loaded only when the first scan needs it.
#include "scan/page_scan.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

using namespace wn;

namespace {

// A worksheet page: white, a title, ruled answer lines, and a black square marker near its top-left corner.
QImage worksheetPage(QSize size) {
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setPen(Qt::black);
    QFont f;
    f.setPixelSize(size.width() / 20);
    p.setFont(f);
    p.drawText(QRect(0, size.height() / 20, size.width(), size.height() / 10), Qt::AlignCenter, "Water cycle");
    for (int i = 0; i < 10; ++i) {
        const int y = size.height() / 4 + i * size.height() / 16;
        p.drawLine(size.width() / 10, y, size.width() * 9 / 10, y);
    }
    p.fillRect(QRect(size.width() / 10, size.height() / 10, size.width() / 20, size.width() / 20), Qt::black);
    return page;
}

// A photo: a dark, noisy table with the page laid on it at `corners`, darker towards one side.
QImage photograph(const QImage& page, const Quad& corners, QSize size) {
    QImage photo(size, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int v = 70 + int(noise.bounded(30));
            line[x] = qRgb(v + 20, v, v - 20);
        }
    }
    QTransform onto;
    QPolygonF target;
    for (const QPointF& c : corners.corners) target << c;
    const double w = page.width(), h = page.height();
    const QPolygonF source({QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)});
    if (!QTransform::quadToQuad(source, target, onto)) qFatal("the page's corners make no drawable quad");
    QPainter p(&photo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(onto);
    p.drawImage(0, 0, page);
    p.resetTransform();
    QLinearGradient shade(0, 0, size.width(), 0); // uneven light
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(photo.rect(), shade);
    return photo;
}

bool openCvMapped() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libopencv_imgproc");
}

const Quad TILTED = {{QPointF(420, 180), QPointF(1460, 260), QPointF(1380, 1700), QPointF(300, 1560)}};

} // namespace

class TestPage : public QObject {
    Q_OBJECT
  private slots:
    // Runs first: nothing of OpenCV is in the program until a scan needs it, then it stays.
    void openCvLoadsOnFirstNeed() {
        QVERIFY(!pageKernelsLoaded());
        QVERIFY(!openCvMapped());
        findPageQuad(QImage(64, 64, QImage::Format_RGB32), false);
        QVERIFY(pageKernelsLoaded());
        QVERIFY(openCvMapped());
    }

    void findsTheCornersOfATiltedPage() {
        const QImage photo = photograph(worksheetPage(QSize(1240, 1754)), TILTED, QSize(1800, 1900));
        const std::optional<Quad> found = findPageQuad(photo, false);
        QVERIFY(found);
        const double error = worstCornerDistance(*found, TILTED);
        QVERIFY2(error < 12, qPrintable(QString("worst corner off by %1 px").arg(error)));
        QVERIFY(acceptPhotoQuad(*found, photo.size()));
        const PhotoCorners corners = photoCorners(photo);
        QVERIFY(corners.found);
    }

    void straightensAndCleansUp() {
        const QImage photo = photograph(worksheetPage(QSize(1240, 1754)), TILTED, QSize(1800, 1900));
        const CapturedPage page = finishScan(photo, TILTED);
        QCOMPARE(page.mime, QString("image/jpeg"));
        QCOMPARE(QSize(page.width, page.height), QSize(1273, 1800));
        const QImage out = QImage::fromData(page.blob, "JPEG");
        QCOMPARE(out.size(), QSize(1273, 1800));
        // The marker lands where it was on the page, scaled to the output.
        const double sx = 1273.0 / 1240, sy = 1800.0 / 1754;
        QVERIFY(qGray(out.pixel(int((124 + 31) * sx), int((175 + 31) * sy))) < 80);
        // Paper is near white on the lit and the shaded side alike.
        for (const QPoint at : {QPoint(60, 1700), QPoint(1210, 1700)})
            QVERIFY2(qGray(out.pixel(at)) > 225, qPrintable(QString::number(qGray(out.pixel(at)))));
    }

    void aPhotoWithoutAPageStartsFromTheInset() {
        QImage blank(900, 1200, QImage::Format_RGB32);
        blank.fill(QColor(120, 110, 100));
        const PhotoCorners corners = photoCorners(blank);
        QVERIFY(!corners.found);
        QCOMPARE(corners.quad, insetQuad(blank.size(), 0.04));
        // The camera's frame takes the standing-sheet shape; a landscape quad gives a landscape page.
        const Quad wide = {{QPointF(100, 300), QPointF(1100, 300), QPointF(1100, 900), QPointF(100, 900)}};
        QCOMPARE(straightenPage(blank, wide).size(), QSize(1800, 1273));
    }
};

QTEST_MAIN(TestPage)
#include "tst_page.moc"
