#pragma once
// The cards' previews. A load says which documents have one; each is read and decoded, off the UI thread,
// only when its card is first painted, scaled to the card, and kept in a bounded cache. An image that cannot
// be read or will not decode is given up for the rest of the load, and the card shows the document icon
// instead.
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <functional>

namespace wn {

class ThumbCache : public QObject {
    Q_OBJECT
  public:
    enum State { Missing, Pending, Ready, Failed };

    // Reads a document's encoded image; called on a worker thread.
    using Reader = std::function<QByteArray(const QString& id)>;

    explicit ThumbCache(QObject* parent = nullptr);
    // Waits for reads under way: they use the reader's store.
    ~ThumbCache() override;
    // A new load: the documents that have a preview, and how to read one. Every decoded image of the last
    // load is dropped.
    void setSources(QSet<QString> stored, Reader read);
    bool hasSource(const QString& id) const { return stored_.contains(id); }
    // The image scaled to fit `box` (device pixels), top-aligned and centred in it, with the box's corners
    // (radius `corner`, device pixels) cut away where the image reaches them. Starts its decode when there is
    // none yet. `image` is set only when the state is Ready; an image decoded for another box size is
    // returned until the new one comes.
    State image(const QString& id, const QSize& box, qreal corner, QImage* image);

  signals:
    void decoded(const QString& id);

  private:
    void decode(const QString& id, const QSize& box, qreal corner);

    QSet<QString> stored_;
    Reader read_;
    QThreadPool pool_; // its own, so that destruction can wait for exactly its reads
    QCache<QString, QImage> images_;
    QHash<QString, QSize> pending_; // id → the box it is being decoded for
    QSet<QString> failed_;
    quint64 generation_ = 0;
};

} // namespace wn
