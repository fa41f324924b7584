#pragma once
// The cards' previews. Each card says when its document's preview was made; the preview is read and
// decoded, off the UI thread, only when the card is first painted, scaled to the card, and kept in a bounded
// cache until a newer one is asked for. An image that cannot be read or will not decode is given up until the
// next load, and the card shows the document icon instead.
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
    // A new load, and how to read its previews: images that failed are tried again.
    void setReader(Reader read);
    // The preview made at `made` (0: the document has none), scaled to fit `box` (device pixels), top-aligned and centred in it, with the box's corners
    // (radius `corner`, device pixels) cut away where the image reaches them. Starts its decode when there is
    // none yet. `image` is set only when the state is Ready; an image decoded for another box size is
    // returned until the new one comes.
    State image(const QString& id, qint64 made, const QSize& box, qreal corner, QImage* image);

  signals:
    void decoded(const QString& id);

  private:
    struct Decoded {
        QImage image;
        qint64 made = 0;
    };
    struct Wanted {
        QSize box;
        qint64 made = 0;
        bool operator==(const Wanted&) const = default;
    };
    void decode(const QString& id, const Wanted& wanted, qreal corner);

    Reader read_;
    QThreadPool pool_; // its own, so that destruction can wait for exactly its reads
    QCache<QString, Decoded> images_;
    QHash<QString, Wanted> pending_; // id → what it is being decoded for
    QSet<QString> failed_;
    quint64 generation_ = 0;
};

} // namespace wn
