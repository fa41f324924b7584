// Reading a photo to scan: photos far past Qt's usual decoding limit and files far past the limit for inserted
// pictures are taken, decoded no larger than the scan needs and turned upright; what is not a photo, or has
// too many pixels, is refused with a message.
#include "images/image_file.h"
#include "scan/page_scan.h"

#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

namespace {

// A 48-megapixel photo, white with its top-left quarter black: small as a file, large once decoded.
QImage bigPhoto() {
    QImage photo(8000, 6000, QImage::Format_Grayscale8);
    photo.fill(255);
    for (int y = 0; y < 3000; ++y) memset(photo.scanLine(y), 0, 4000);
    return photo;
}

void writeImage(const QString& path, const QImage& image, const QByteArray& format,
                QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
    QImageWriter writer(path, format);
    writer.setTransformation(turn);
    if (!writer.write(image)) qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

// A 3000 × 3000 colour PPM, white with its top-left quarter black: 27 MB, more than an inserted picture may be.
void writeLargeFile(const QString& path) {
    QByteArray bytes("P6\n3000 3000\n255\n");
    const QByteArray darkRow = QByteArray(1500 * 3, '\0') + QByteArray(1500 * 3, '\xff');
    const QByteArray lightRow(3000 * 3, '\xff');
    for (int y = 0; y < 3000; ++y) bytes += y < 1500 ? darkRow : lightRow;
    writeBytes(path, bytes);
}

} // namespace

class TestPhotoFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

  private slots:
    void initTestCase() {
        const QImage photo = bigPhoto();
        writeImage(path("grey.png"), photo, "png");
        writeImage(path("photo.jpg"), photo, "jpeg");
        writeImage(path("sideways.jpg"), photo, "jpeg", QImageIOHandler::TransformationRotate90);
        writeLargeFile(path("large.ppm"));
        QVERIFY(QFileInfo(path("grey.png")).size() < 2'000'000);
        QVERIFY(QFileInfo(path("large.ppm")).size() > MAX_INPUT_BYTES);

        QFile png(path("grey.png"));
        QVERIFY(png.open(QIODevice::ReadOnly));
        writeBytes(path("cut.png"), png.read(200));
        writeBytes(path("text.jpg"), "not a picture");
        writeBytes(path("empty.png"), {});
        writeBytes(path("huge.ppm"), "P6\n20000 12000\n255\n"); // 240 megapixels, by its header
    }

    // Each comes out with its long edge at most twice a straightened page's, the black quarter where the
    // photo shows it, and the program's decoding limit as it was.
    void takesLargePhotos_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPointF>("dark"); // the black quarter's centre, as a share of the width and height
        QTest::newRow("48-megapixel grey PNG") << "grey.png" << QSize(3600, 2700) << QPointF(0.25, 0.25);
        QTest::newRow("48-megapixel JPEG") << "photo.jpg" << QSize(3600, 2700) << QPointF(0.25, 0.25);
        QTest::newRow("taken sideways") << "sideways.jpg" << QSize(2700, 3600) << QPointF(0.75, 0.25);
        QTest::newRow("27 MB file, kept at its size") << "large.ppm" << QSize(3000, 3000) << QPointF(0.25, 0.25);
    }
    void takesLargePhotos() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QPointF, dark);
        const int limit = QImageReader::allocationLimit();
        const QImage photo = readScanPhoto(path(file));
        QCOMPARE(photo.size(), size);
        QCOMPARE(QImageReader::allocationLimit(), limit);
        const auto grey = [&](QPointF share) {
            return qGray(photo.pixel(int(share.x() * size.width()), int(share.y() * size.height())));
        };
        QVERIFY(grey(dark) < 40);
        QVERIFY(grey(QPointF(1 - dark.x(), 1 - dark.y())) > 215);
        QVERIFY(grey(QPointF(1 - dark.x(), dark.y())) > 215);
    }

    void refusesWhatItCannotScan_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString unreadable = "That image could not be opened.";
        QTest::newRow("not a picture") << "text.jpg" << unreadable;
        QTest::newRow("empty") << "empty.png" << unreadable;
        QTest::newRow("cut short") << "cut.png" << unreadable;
        QTest::newRow("missing") << "missing.jpg" << unreadable;
        QTest::newRow("a folder") << "" << unreadable;
        QTest::newRow("over 200 megapixels") << "huge.ppm" << "That photo is larger than 200 megapixels.";
    }
    void refusesWhatItCannotScan() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const int limit = QImageReader::allocationLimit();
        try {
            readScanPhoto(file.isEmpty() ? dir.path() : path(file));
            QFAIL("read");
        } catch (const ImageError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        QCOMPARE(QImageReader::allocationLimit(), limit);
    }
};

QTEST_MAIN(TestPhotoFile)
#include "tst_photo_file.moc"
