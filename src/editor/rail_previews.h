#pragma once
// Fills the thumbnail rail's previews that no sheet has painted: while the rail shows, one small picture at a
// time, the missing one nearest the current page first, made off the interface thread (a worksheet page by
// the render worker, between the sheets' own paints; a scanned page from its photo; a paper page drawn).
// Every preview the rail shows is kept for its page while the page's picture stays as it was, so laying the
// sheets out again (a zoom, a resize) never sends the rail back to placeholders.
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>

namespace wn {

class DocumentStore;
class Editor;
class PageRail;
class RenderWorker;
struct Page;

class RailPreviews : public QObject {
    Q_OBJECT
  public:
    // Lives as long as `editor`, whose render worker and store it draws with.
    RailPreviews(Editor& editor, PageRail* rail, RenderWorker& worker, DocumentStore& store);

  private:
    void pagesSet();
    void next();
    // The job making `page`'s preview; none while its worksheet is still being opened.
    std::optional<QFuture<QImage>> previewOf(const Page& page);

    Editor& editor_;
    QPointer<PageRail> rail_;
    RenderWorker& worker_;
    DocumentStore& store_;
    QVector<QByteArray> keys_;       // each rail page's picture, as a key
    QHash<QByteArray, QImage> kept_; // the previews shown, by key
    QSet<int> tried_;                // pages asked for since the rail's pages were set
    quint64 round_ = 0;              // raised whenever they are set
    bool busy_ = false;
};

} // namespace wn
