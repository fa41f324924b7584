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

// A sheet with a table ruled in grey, as worksheets print their borders: rows every 80 pixels from y = 400,
// columns every 235 from x = 150, lines 3 pixels wide.
constexpr int TABLE_TOP = 400, ROW = 80, ROWS = 8, TABLE_LEFT = 150, COLUMN = 235, COLUMNS = 4;
QImage tablePage(QSize size) {
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setPen(QPen(QColor(140, 140, 140), 3, Qt::SolidLine, Qt::FlatCap));
    for (int r = 0; r <= ROWS; ++r)
        p.drawLine(TABLE_LEFT, TABLE_TOP + r * ROW, TABLE_LEFT + COLUMNS * COLUMN, TABLE_TOP + r * ROW);
    for (int c = 0; c <= COLUMNS; ++c)
        p.drawLine(TABLE_LEFT + c * COLUMN, TABLE_TOP, TABLE_LEFT + c * COLUMN, TABLE_TOP + ROWS * ROW);
    return page;
}

// Where a point of a `page`-sized sheet lands in a photo with the sheet's corners at `corners`.
QTransform pageToPhoto(QSize page, const Quad& corners) {
    QTransform onto;
    QPolygonF target;
    for (const QPointF& c : corners.corners) target << c;
    const double w = page.width(), h = page.height();
    const QPolygonF source({QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)});
    if (!QTransform::quadToQuad(source, target, onto)) qFatal("the page's corners make no drawable quad");
    return onto;
}

// The darkest grey within `reach` pixels of `at`.
int darkestNear(const QImage& image, QPointF at, int reach) {
    int darkest = 255;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            darkest = std::min(darkest, qGray(image.pixel(qRound(at.x()) + dx, qRound(at.y()) + dy)));
    return darkest;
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
    QPainter p(&photo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(pageToPhoto(page.size(), corners));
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

// An A4 sheet at about 150 dpi turned 3 degrees, as a page lies on a desk.
Quad turnedSheet() {
    QTransform turn;
    turn.translate(800, 1050).rotate(3).translate(-620, -877);
    return {{turn.map(QPointF(0, 0)), turn.map(QPointF(1240, 0)), turn.map(QPointF(1240, 1754)),
             turn.map(QPointF(0, 1754))}};
}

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

    // The page found on a photo straightens to paper on all four sides, and the clean-up keeps the table's
    // ruled lines at least as dark, against their paper, as the photo shows them.
    void aTurnedSheetStraightensToPaperWithItsLines() {
        const QSize sheet(1240, 1754);
        const Quad lying = turnedSheet();
        const QImage photo = photograph(tablePage(sheet), lying, QSize(1600, 2100));
        const std::optional<Quad> found = findPageQuad(photo, false);
        QVERIFY(found);
        const CapturedPage page = finishScan(photo, *found);
        const QImage out = QImage::fromData(page.blob, "JPEG");
        QCOMPARE(out.size(), QSize(1273, 1800));

        const int w = out.width(), h = out.height();
        const QRect edges[] = {{0, 0, w, 2}, {0, h - 2, w, 2}, {0, 0, 2, h}, {w - 2, 0, 2, h}};
        for (const QRect& edge : edges) {
            double sum = 0;
            for (int y = edge.top(); y <= edge.bottom(); ++y)
                for (int x = edge.left(); x <= edge.right(); ++x) sum += qGray(out.pixel(x, y));
            const double mean = sum / (edge.width() * edge.height());
            QVERIFY2(mean > 230, qPrintable(QString("the side at %1,%2 is %3 grey").arg(edge.x()).arg(edge.y()).arg(mean)));
        }

        const QTransform onto = pageToPhoto(sheet, lying);
        const QTransform straight = QTransform::fromScale(double(w) / sheet.width(), double(h) / sheet.height());
        for (int r = 0; r <= ROWS; r += 2)
            for (int c = 0; c < COLUMNS; ++c) {
                const QPointF onLine(TABLE_LEFT + (c + 0.5) * COLUMN, TABLE_TOP + r * ROW);
                const QPointF onPaper = onLine + QPointF(0, ROW / 2);
                const double inPhoto = double(darkestNear(photo, onto.map(onLine), 3)) /
                                       qGray(photo.pixel(onto.map(onPaper).toPoint()));
                const double inPage = double(darkestNear(out, straight.map(onLine), 5)) /
                                      qGray(out.pixel(straight.map(onPaper).toPoint()));
                const QString why = QString("row %1 column %2: %3 of the paper, %4 in the photo");
                QVERIFY2(inPage < inPhoto + 0.04, qPrintable(why.arg(r).arg(c).arg(inPage).arg(inPhoto)));
            }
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
