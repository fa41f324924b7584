// Previews are read only for the cards that ask, once each per load, and a failed read shows the icon.
#include "library/thumb_cache.h"
#include "store/records.h"

#include <QBuffer>
#include <QMutex>
#include <QtTest>

using namespace wn;

static QByteArray jpeg() {
    QImage image(64, 90, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

class ThumbCacheTest : public QObject {
    Q_OBJECT
  private slots:
    void readsOnlyWhatIsShownOnceEach() {
        ThumbCache cache;
        QMutex lock;
        QStringList reads;
        const QByteArray bytes = jpeg();
        cache.setSources({"a", "b", "c"}, [&](const QString& id) {
            QMutexLocker held(&lock);
            reads.append(id);
            return bytes;
        });
        const QSize box(32, 45);
        QImage image;
        QCOMPARE(cache.image("none", box, 4, &image), ThumbCache::Missing);
        QCOMPARE(cache.image("a", box, 4, &image), ThumbCache::Pending);
        QCOMPARE(cache.image("a", box, 4, &image), ThumbCache::Pending); // one read under way, not two
        QTRY_COMPARE(cache.image("a", box, 4, &image), ThumbCache::Ready);
        QCOMPARE(image.width(), 32);
        QCOMPARE(cache.image("a", box, 4, &image), ThumbCache::Ready);
        QCOMPARE(reads, QStringList{"a"});

        // A new load drops what was decoded and reads again on demand.
        cache.setSources({"a"}, [&](const QString& id) {
            QMutexLocker held(&lock);
            reads.append(id);
            return bytes;
        });
        QCOMPARE(cache.image("b", box, 4, &image), ThumbCache::Missing);
        QTRY_COMPARE(cache.image("a", box, 4, &image), ThumbCache::Ready);
        QCOMPARE(reads, (QStringList{"a", "a"}));
    }

    void aFailedReadGivesUp() {
        ThumbCache cache;
        cache.setSources({"a"}, [](const QString&) -> QByteArray { throw StoreError("disk I/O error"); });
        QImage image;
        QTRY_COMPARE(cache.image("a", QSize(32, 45), 4, &image), ThumbCache::Failed);
    }
};

QTEST_MAIN(ThumbCacheTest)
#include "tst_thumb_cache.moc"
