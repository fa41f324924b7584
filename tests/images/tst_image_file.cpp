// Pictures read from files: what is refused (too large, not a picture, not a regular file) and EXIF
// orientation.
#include "images/image_file.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

class TestImageFile : public QObject {
    Q_OBJECT
  private slots:
    void refusesWhatItCannotUse() {
        QTemporaryDir dir;
        QFile big(dir.filePath("big.jpg"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.resize(30 * 1024 * 1024);
        big.close();
        QFile text(dir.filePath("notes.jpg"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        const auto failure = [](const QString& path) {
            try {
                readImageFile(path, "unreadable");
            } catch (const ImageError& e) {
                return QString::fromUtf8(e.what());
            }
            return QString();
        };
        QCOMPARE(failure(big.fileName()), QString("That image is larger than 25 MB."));
        QCOMPARE(failure(text.fileName()), QString("unreadable"));
        QCOMPARE(failure(dir.filePath("missing.png")), QString("unreadable"));
        QCOMPARE(failure(dir.path()), QString("unreadable")); // a folder, like a pipe, is no picture file
    }

    void turnsAPhotoUpright() {
        // A JPEG stored 60 × 40 with EXIF orientation 6 (turned a quarter) reads as 40 × 60.
        QImage stored(60, 40, QImage::Format_RGB32);
        stored.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(stored));
        QCOMPARE(readImageBytes(bytes, "x").size(), QSize(40, 60));
    }
};

QTEST_MAIN(TestImageFile)
#include "tst_image_file.moc"
