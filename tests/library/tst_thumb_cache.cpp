// Previews are read only for the cards that ask, once each per load, and a failed read shows the icon.
#include "library/thumb_cache.h"
#include "store/records.h"

#include <QBuffer>
#include <QMutex>
#include <QtTest>

using namespace wn;

// Encodes a plain 64 by 90 image in memory. Both sides are twice the 32 by 45 box used below, so a
// fitted preview comes out exactly 32 wide.
static QByteArray jpeg() {
    QImage image(64, 90, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Each test builds its own cache with an in-memory reader, then drives it by calling image()
// repeatedly and watching the returned state.
class ThumbCacheTest : public QObject {
    Q_OBJECT
  private slots:
    void readsOnlyWhatIsShownOnceEach() {
        ThumbCache cache;
        QMutex lock;
        QStringList reads;
        const QByteArray bytes = jpeg();
        // Records the id of each read, so a test can count reads and not just see the results. The
        // lock keeps overlapping calls from corrupting the list.
        const auto read = [&](const QString& id) {
            QMutexLocker held(&lock);
            reads.append(id);
            return bytes;
        };
        cache.setReader(read);
        const QSize box(32, 45);
        QImage image;
        QCOMPARE(cache.image("none", 0, box, 4, &image), ThumbCache::Missing);
        QCOMPARE(cache.image("a", 1, box, 4, &image), ThumbCache::Pending);
        QCOMPARE(cache.image("a", 1, box, 4, &image), ThumbCache::Pending); // one read under way, not two
        // QTRY_COMPARE calls image() again and again while events are processed, so the later
        // check on reads also proves that polling starts no extra read.
        QTRY_COMPARE(cache.image("a", 1, box, 4, &image), ThumbCache::Ready);
        QCOMPARE(image.width(), 32);
        QCOMPARE(cache.image("a", 1, box, 4, &image), ThumbCache::Ready);
        QCOMPARE(reads, QStringList{"a"});

        // A new load keeps what was decoded; a preview made since is read again, the old one never shown.
        cache.setReader(read);
        QCOMPARE(cache.image("a", 1, box, 4, &image), ThumbCache::Ready);
        QCOMPARE(cache.image("a", 2, box, 4, &image), ThumbCache::Pending);
        QTRY_COMPARE(cache.image("a", 2, box, 4, &image), ThumbCache::Ready);
        QCOMPARE(reads, (QStringList{"a", "a"}));
    }

    void aFailedReadGivesUpUntilTheNextLoad() {
        ThumbCache cache;
        bool broken = true;
        // broken is captured by reference, so clearing it below changes what this same reader
        // would do if it were called again.
        cache.setReader([&](const QString&) -> QByteArray {
            if (broken) throw StoreError("disk I/O error");
            return jpeg();
        });
        QImage image;
        QTRY_COMPARE(cache.image("a", 1, QSize(32, 45), 4, &image), ThumbCache::Failed);
        broken = false;
        // The reader would now succeed, yet the state stays Failed: the failure is remembered
        // until setReader starts a new load.
        QCOMPARE(cache.image("a", 1, QSize(32, 45), 4, &image), ThumbCache::Failed);
        cache.setReader([](const QString&) { return jpeg(); });
        QTRY_COMPARE(cache.image("a", 1, QSize(32, 45), 4, &image), ThumbCache::Ready);
    }
};

QTEST_MAIN(ThumbCacheTest)
#include "tst_thumb_cache.moc"
