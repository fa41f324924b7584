/*
 * Runs queued jobs one at a time on its own thread; one mutex guards the queue, document, serial
 * and generation that callers share with the loop. Each job is stamped with a generation and the
 * document serial at queueing, and the loop checks both before running it. Stale jobs are still
 * called, with a null document, so that they can settle their promises. Page results are checked
 * again on the owner's thread before a signal goes out.
 */
#include "pdfio/render_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace wn {

struct RenderWorker::State {
    struct Queued {
        quint64 generation;
        quint64 serial; // which opened document the job was asked of
        Job job;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Queued> queue;
    std::shared_ptr<PdfDocument> doc;
    quint64 serial = 0;
    quint64 generation = 0;
    // Points at the loop's local RenderControl while a job has a document. It is set, cleared and
    // used under the mutex, so an abort cannot reach a control that is gone.
    RenderControl* running = nullptr;
    quint64 runningGeneration = 0;
    bool stopping = false;
    std::thread thread;

    // The serial must match exactly, but a generation ahead of the latest passes: with generation
    // 5, a job for 4 is stale while 5 and 6 run. Call with the mutex held.
    bool current(quint64 jobGeneration, quint64 jobSerial) const {
        return jobSerial == serial && jobGeneration >= generation;
    }
};

RenderWorker::RenderWorker(QObject* parent) : QObject(parent), d(std::make_unique<State>()) {
    // Started in the body, once d is set, because loop uses d at once.
    d->thread = std::thread([this] { loop(); });
}

RenderWorker::~RenderWorker() {
    {
        std::lock_guard lock(d->mutex);
        // The loop returns only when the queue is empty, so jobs still waiting are called with a
        // null document before the join ends.
        d->stopping = true;
        if (d->running) d->running->abort();
    }
    d->wake.notify_one();
    d->thread.join();
}

void RenderWorker::loop() {
    for (;;) {
        std::unique_lock lock(d->mutex);
        d->wake.wait(lock, [this] { return d->stopping || !d->queue.empty(); });
        if (d->queue.empty()) return; // stopping, nothing left to drop
        State::Queued next = std::move(d->queue.front());
        d->queue.pop_front();
        // A stale job, or one left when the worker stops, still runs without a document, which drops it.
        std::shared_ptr<PdfDocument> doc;
        // The shared_ptr copy keeps the document alive for this job even if setDocument replaces
        // it meanwhile.
        if (!d->stopping && d->current(next.generation, next.serial)) doc = d->doc;
        RenderControl control;
        d->running = doc ? &control : nullptr;
        d->runningGeneration = next.generation;
        lock.unlock();

        next.job(doc.get(), control);

        lock.lock();
        d->running = nullptr;
        lock.unlock();
        // A document closed meanwhile is released here, on this thread, once nothing uses it.
    }
}

void RenderWorker::enqueue(quint64 generation, Job job) {
    {
        std::lock_guard lock(d->mutex);
        d->queue.push_back({generation, d->serial, std::move(job)});
    }
    d->wake.notify_one();
}

void RenderWorker::setDocument(std::unique_ptr<PdfDocument> doc) {
    std::lock_guard lock(d->mutex);
    // Raised on closing too, so a job queued under serial 3 stays stale after another document
    // opens, even if its generation still matches.
    ++d->serial;
    if (d->running) d->running->abort();
    d->doc = std::move(doc);
}

void RenderWorker::closeDocument() {
    setDocument(nullptr);
}

bool RenderWorker::hasDocument() const {
    std::lock_guard lock(d->mutex);
    return d->doc != nullptr;
}

void RenderWorker::setGeneration(quint64 generation) {
    std::lock_guard lock(d->mutex);
    // Stale entries stay in the queue and are dropped when the loop reaches them.
    d->generation = generation;
    if (d->running && d->runningGeneration < generation) d->running->abort();
}

quint64 RenderWorker::generation() const {
    std::lock_guard lock(d->mutex);
    return d->generation;
}

void RenderWorker::requestPage(quint64 generation, int index, double scale, int rotation) {
    quint64 serial = 0;
    {
        std::lock_guard lock(d->mutex);
        serial = d->serial;
    }
    enqueue(generation, [this, generation, serial, index, scale, rotation](PdfDocument* doc,
                                                                           const RenderControl& control) {
        if (!doc) return;
        QImage image;
        QString error;
        try {
            image = doc->render(index, scale, rotation, {}, &control);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (image.isNull() && error.isEmpty()) return; // aborted
        QMetaObject::invokeMethod(
            this,
            [this, generation, serial, index, image, error] {
                {
                    // Checked again because the document or generation may have changed while the
                    // result waited in the event queue.
                    std::lock_guard lock(d->mutex);
                    if (!d->current(generation, serial)) return; // stale by the time it arrived
                }
                // The lock is released before the signals, so a directly connected slot can call
                // back into the worker without deadlock.
                if (error.isEmpty())
                    emit pageRendered(generation, index, image);
                else
                    emit pageFailed(generation, index, error);
            },
            Qt::QueuedConnection);
    });
}

} // namespace wn
