#pragma once
// The cards' previews. The encoded images come in once per load; each is decoded, off the UI thread, only
// when its card is first painted, scaled to the card, and kept in a bounded cache. An image that will not
// decode is given up for the rest of the load, and the card shows the document icon instead.
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>

namespace wn {

class ThumbCache : public QObject {
    Q_OBJECT
  public:
    enum State { Missing, Pending, Ready, Failed };

    explicit ThumbCache(QObject* parent = nullptr);
    // A new load's images (document id → encoded image); every decoded image of the last load is dropped.
    void setSources(QHash<QString, QByteArray> sources);
    bool hasSource(const QString& id) const { return sources_.contains(id); }
    // The image scaled to fit `box` (device pixels), top-aligned and centred in it, with the box's corners
    // (radius `corner`, device pixels) cut away where the image reaches them. Starts its decode when there is
    // none yet. `image` is set only when the state is Ready; an image decoded for another box size is
    // returned until the new one comes.
    State image(const QString& id, const QSize& box, qreal corner, QImage* image);

  signals:
    void decoded(const QString& id);

  private:
    void decode(const QString& id, const QSize& box, qreal corner);

    QHash<QString, QByteArray> sources_;
    QCache<QString, QImage> images_;
    QHash<QString, QSize> pending_; // id → the box it is being decoded for
    QSet<QString> failed_;
    quint64 generation_ = 0;
};

} // namespace wn
