#pragma once
// The thread that owns an open document's engine: renders pages and runs reading jobs one at a time, in the
// order asked. Every request carries the layout generation it was made for; work and results for an older
// generation than the latest are dropped. Results arrive on the thread that owns the worker.
#include "pdfio/pdf_document.h"

#include <QFuture>
#include <QImage>
#include <QObject>
#include <QPromise>
#include <functional>
#include <memory>

namespace wn {

class RenderWorker : public QObject {
    Q_OBJECT
  public:
    explicit RenderWorker(QObject* parent = nullptr);
    // Stops the thread; a render under way is aborted and the document closed.
    ~RenderWorker() override;

    // Hands over an opened document; anything still queued for the previous one is dropped.
    void setDocument(std::unique_ptr<PdfDocument> doc);
    // Closes the document, aborting a render under way. Safe at any moment.
    void closeDocument();
    bool hasDocument() const;

    // Marks every request of an older generation stale.
    void setGeneration(quint64 generation);
    quint64 generation() const;

    // Draws page `index` (0-based); answered by pageRendered or pageFailed.
    void requestPage(quint64 generation, int index, double scale, int rotation);

    // Runs `job` on the worker with the open document. The future is cancelled when the job goes stale or
    // no document is open, and carries the job's exception when it fails.
    template <class T> QFuture<T> run(quint64 generation, std::function<T(PdfDocument&)> job) {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        enqueue(generation, [promise, job](PdfDocument* doc, const RenderControl&) {
            if (!doc) {
                promise->future().cancel();
            } else {
                try {
                    promise->addResult(job(*doc));
                } catch (...) {
                    promise->setException(std::current_exception());
                }
            }
            promise->finish();
        });
        return future;
    }

  signals:
    void pageRendered(quint64 generation, int index, const QImage& image);
    void pageFailed(quint64 generation, int index, const QString& message);

  private:
    // A unit of work; `doc` is null when it is dropped instead of run.
    using Job = std::function<void(PdfDocument* doc, const RenderControl& control)>;
    void enqueue(quint64 generation, Job job);
    void loop();

    struct State;
    std::unique_ptr<State> d;
};

} // namespace wn
