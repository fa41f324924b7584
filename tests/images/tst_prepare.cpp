// The normalising of a picture put onto a page (long edge, PNG kept, JPEG over white) and where it is placed.
#include "images/image_file.h"
#include "images/prepare_image.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

// Exercises `prepareImage` and `placeOnPage` through their results alone. Pictures are made in
// memory, written to a temporary folder by this helper, prepared from their path and decoded again
// from the returned bytes, while placement is plain arithmetic checked from a table. The helper
// ends the whole program on failure because QVERIFY contains a bare `return` and cannot be used in
// a function that returns a value.
static QString write(const QTemporaryDir& dir, const QString& name, const QImage& image, const char* format) {
    const QString path = dir.filePath(name);
    QImageWriter writer(path, format);
    if (!writer.write(image)) qFatal("could not write %s", qPrintable(path));
    return path;
}

class TestPrepare : public QObject {
    Q_OBJECT
  private slots:
    // What the insertion refuses, in words a student can act on.
    void refusesWhatItCannotUse() {
        QTemporaryDir dir;
        QFile text(dir.filePath("notes.jpg"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        try {
            prepareImage(text.fileName());
            // Reached only if nothing was thrown.
            QFAIL("a text file was taken for a picture");
        } catch (const ImageError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("That file is not an image this program can open."));
        }
    }

    void normalisesThePicture() {
        QTemporaryDir dir;
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor(30, 120, 200));
        const PreparedImage jpeg = prepareImage(write(dir, "photo.jpg", photo, "JPEG"));
        // The long edge shrinks from 4000 to 2200, a factor of 0.55, and 3000 × 0.55 = 1650.
        QCOMPARE(QSize(jpeg.width, jpeg.height), QSize(2200, 1650));
        QCOMPARE(jpeg.mime, QString("image/jpeg"));
        // Decoding the bytes shows that the reported size is that of the stored picture.
        QCOMPARE(QImage::fromData(jpeg.blob).size(), QSize(2200, 1650));

        QImage shot(300, 200, QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        const PreparedImage png = prepareImage(write(dir, "shot.png", shot, "PNG"));
        QCOMPARE(png.mime, QString("image/png"));
        QVERIFY(QImage::fromData(png.blob).hasAlphaChannel());
        // An alpha channel could survive with its pixels filled in, so one pixel is checked as
        // well.
        QCOMPARE(qAlpha(QImage::fromData(png.blob).pixel(10, 10)), 0);
    }

    void placement_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRectF>("placed"); // x, top edge y, w, h
        // y is measured upwards, so a centred top edge is (page height + picture height) / 2:
        // (841.89 + 200) / 2 = 520.945.
        QTest::newRow("small, kept at its size") << QSize(300, 200)
                                                 << QRectF((595.28 - 300) / 2, (841.89 + 200) / 2, 300, 200);
        // 595.28 × 0.52 is about 309.55; the 2:1 picture is then half as high, about 154.77.
        const double w = 595.28 * 0.52;
        QTest::newRow("wide, fitted to 52 % of the width")
            << QSize(2000, 1000) << QRectF((595.28 - w) / 2, (841.89 + w / 2) / 2, w, w / 2);
    }
    void placement() {
        QFETCH(QSize, picture);
        QFETCH(QRectF, placed);
        const PlacedImage p = placeOnPage(595.28, 841.89, picture.width(), picture.height());
        QCOMPARE(QRectF(p.x, p.y, p.w, p.h), placed);
    }
};

QTEST_MAIN(TestPrepare)
#include "tst_prepare.moc"
