#include "ocr/recognise.h"

#include "ocr/model_dir.h"
#include "ocr/page_image.h"
#include "ocr/recognition_engine.h"

#include <QCoreApplication>
#include <QPromise>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

namespace wn {

namespace {

std::atomic<bool> engineStarted = false;

void stopWorker();

// The thread that owns the engine. Requests queue as events on that thread, so one page is in the engine at a
// time; the engine itself is made by the first request, on that thread.
class RecognitionWorker {
  public:
    RecognitionWorker() {
        thread.setObjectName(QStringLiteral("Text recognition"));
        inbox.moveToThread(&thread);
        thread.start();
        engineStarted = true;
        // Tesseract keeps its dictionaries in a cache of its own that static destruction ends before this
        // worker: the engine has to go while the application is still closing.
        qAddPostRoutine(stopWorker);
    }

    ~RecognitionWorker() { stop(); }

    // Lets the page being read finish, cancels requests still queued and ends the engine.
    void stop() {
        thread.quit();
        thread.wait();
        engine.reset();
    }

    QFuture<RecognisedPage> submit(const QByteArray& image) {
        auto promise = std::make_shared<QPromise<RecognisedPage>>();
        QFuture<RecognisedPage> future = promise->future();
        promise->start();
        QMetaObject::invokeMethod(
            &inbox, [this, promise, image] { read(*promise, image); }, Qt::QueuedConnection);
        return future;
    }

  private:
    void read(QPromise<RecognisedPage>& promise, const QByteArray& bytes) {
        try {
            if (failure) throw std::runtime_error(*failure);
            const QImage image = decodePageImage(bytes);
            promise.addResult(loadedEngine().recognise(image));
        } catch (...) {
            promise.setException(std::current_exception());
        }
        promise.finish();
    }

    RecognitionEngine& loadedEngine() {
        if (!engine) {
            try {
                engine = std::make_unique<RecognitionEngine>(ocrModelDir());
            } catch (const std::exception& e) {
                failure = e.what();
                throw;
            }
        }
        return *engine;
    }

    QThread thread;
    QObject inbox; // lives on `thread`; requests are queued to it
    // Used on `thread` only, and by stop() once that has finished.
    std::unique_ptr<RecognitionEngine> engine;
    std::optional<std::string> failure;
};

RecognitionWorker& worker() {
    static RecognitionWorker instance;
    return instance;
}

void stopWorker() {
    worker().stop();
}

} // namespace

QFuture<RecognisedPage> recognisePageLayout(const QByteArray& image) {
    return worker().submit(image);
}

QFuture<QString> recognisePage(const QByteArray& image) {
    return recognisePageLayout(image).then([](const RecognisedPage& page) { return page.text; });
}

bool recognitionEngineStarted() {
    return engineStarted;
}

} // namespace wn
