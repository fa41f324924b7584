// The corner finder on photographed worksheets with known corners (tests/data/scans): how far each corner it
// finds lies from the truth, and that each photo becomes a straight page either way.
#include "scan/page_scan.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace wn;

namespace {

const QString PHOTOS = QStringLiteral(WN_TEST_DATA "/scans");

Quad truthOf(const QString& photo) {
    QFile file(PHOTOS + "/" + QFileInfo(photo).completeBaseName() + ".json");
    if (!file.open(QIODevice::ReadOnly)) qFatal("no truth for %s", qPrintable(photo));
    const QJsonArray corners = QJsonDocument::fromJson(file.readAll()).object().value("corners").toArray();
    Quad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = QPointF(corners[i][0].toDouble(), corners[i][1].toDouble());
    return q;
}

} // namespace

class TestPhotos : public QObject {
    Q_OBJECT
  private slots:
    void cornersOnPhotographedWorksheets() {
        const QStringList photos = QDir(PHOTOS).entryList({"*.jpg"}, QDir::Files, QDir::Name);
        QVERIFY(photos.size() >= 8);
        int close = 0;
        for (const QString& name : photos) {
            const QImage photo = readScanPhoto(PHOTOS + "/" + name);
            const PhotoCorners corners = photoCorners(photo);
            const double error = corners.found ? worstCornerDistance(corners.quad, truthOf(name)) : -1;
            qInfo("%-30s %s", qPrintable(name),
                  corners.found ? qPrintable(QString("worst corner %1 px").arg(error, 0, 'f', 1)) : "not found");
            // Within 12 pixels: three pixels of the 480-pixel copy the corners are found on.
            if (corners.found && error <= 12) ++close;
            // Found or not, the photo becomes a straight A4-shaped page.
            const CapturedPage page = finishScan(photo, corners.quad);
            QVERIFY(QSize(page.width, page.height) == QSize(1273, 1800) ||
                    QSize(page.width, page.height) == QSize(1800, 1273));
        }
        // The finder takes the largest edge contour: a second sheet or a deep shadow can beat the page, and
        // then the student drags the corners. On most photos it lands on the page.
        QVERIFY2(close >= photos.size() * 3 / 4, qPrintable(QString("%1 of %2 close").arg(close).arg(photos.size())));
    }
};

QTEST_MAIN(TestPhotos)
#include "tst_photos.moc"
