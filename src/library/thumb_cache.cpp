/*
 * Serves scaled, corner-cut previews to the cards and decodes those it lacks on a small thread
 * pool. A request in image() either finds a cached picture or starts decode(), whose result comes
 * back on this object's thread, is stored or marked as failed, and is announced with decoded() so
 * the card can ask again. Only the reading and scaling run on workers; the cache, the pending
 * table and the failed set are touched on the object's own thread and need no lock.
 */
#include "library/thumb_cache.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

namespace wn {

// Costs are counted in KiB, so this is 96 MiB of decoded pixels.
static constexpr qsizetype CACHE_KB = 96 * 1024;

ThumbCache::ThumbCache(QObject* parent) : QObject(parent) {
    images_.setMaxCost(CACHE_KB);
    pool_.setMaxThreadCount(2);
}

ThumbCache::~ThumbCache() {
    pool_.waitForDone();
}

// Raising the generation makes results still on their way from the former reader get dropped.
// Cached images stay, as image() checks their `made` itself.
void ThumbCache::setReader(Reader read) {
    read_ = std::move(read);
    pending_.clear();
    failed_.clear();
    ++generation_;
}

ThumbCache::State ThumbCache::image(const QString& id, qint64 made, const QSize& box, qreal corner,
                                    QImage* image) {
    if (made == 0) return Missing;
    if (failed_.contains(id)) return Failed;
    const Decoded* cached = images_.object(id);
    if (cached && cached->made != made) cached = nullptr; // a newer preview: the old one is not shown
    // Scaling with the aspect ratio kept makes at least one side equal the box: a 1000 x 1000
    // image in a 200 x 280 box becomes 200 x 200, and the width matches.
    const bool fits = cached && (cached->image.width() == box.width() || cached->image.height() == box.height());
    const Wanted wanted{box, made};
    if (!fits && pending_.value(id) != wanted) decode(id, wanted, corner);
    if (!cached) return Pending;
    *image = cached->image;
    return Ready;
}

static QImage decodeScaled(const QByteArray& bytes, const QSize& box, qreal corner) {
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull()) return {};
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Cut here, once, rather than clipping every time the card is painted.
    QImage out(scaled.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tray;
    const qreal left = std::round((box.width() - scaled.width()) / 2.0);
    // The box is placed in the image's coordinates. A 150 px wide image in a 200 px box has `left`
    // 25, so the rounded shape runs from -25 to 175.
    tray.addRoundedRect(QRectF(-left, 0, box.width(), box.height()), corner, corner);
    p.setClipPath(tray);
    p.drawImage(0, 0, scaled);
    p.end();
    return out;
}

void ThumbCache::decode(const QString& id, const Wanted& wanted, qreal corner) {
    pending_.insert(id, wanted);
    auto* watcher = new QFutureWatcher<QImage>(this);
    const quint64 generation = generation_;
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, id, wanted, generation] {
        watcher->deleteLater();
        if (generation != generation_ || pending_.value(id) != wanted) return; // a newer load or size took over
        pending_.remove(id);
        const QImage image = watcher->result();
        if (image.isNull()) {
            qWarning("[Wispel Notes] a thumbnail could not be shown: %s", qPrintable(id));
            failed_.insert(id);
            images_.remove(id);
        } else {
            // The cache owns the new entry. The minimum cost of 1 makes even an image under 1 KiB
            // count towards the limit.
            images_.insert(id, new Decoded{image, wanted.made}, qMax<qsizetype>(1, image.sizeInBytes() / 1024));
        }
        emit decoded(id);
    });
    // The reader is copied into the task, so setReader can replace `read_` while this runs.
    watcher->setFuture(QtConcurrent::run(&pool_, [read = read_, id, box = wanted.box, corner] {
        QByteArray bytes;
        try {
            bytes = read(id);
        } catch (const std::exception& e) {
            // The bytes stay empty, so the decode gives a null image and the handler marks the id
            // as failed.
            qWarning("[Wispel Notes] a thumbnail could not be read: %s", e.what());
        }
        return decodeScaled(bytes, box, corner);
    }));
}

} // namespace wn
