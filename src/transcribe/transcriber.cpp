#include "transcribe/transcriber.h"

#include "transcribe/caption_tags.h"
#include "transcribe/recording.h"
#include "transcribe/resample.h"
#include "transcribe/speech_engine.h"
#include "transcribe/speech_files.h"

#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent>
#include <atomic>
#include <optional>
#include <stdexcept>

namespace wn {

namespace {

std::atomic<bool> engineLoaded = false;

// The one thread all engine work runs on, kept for the whole run.
QThreadPool& speechThread() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool; // never ended: the engine it holds stays loaded until the program ends
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        p->setObjectName(QStringLiteral("Speech"));
        // A program closing while a recording is heard lets it finish before the runtime's own data goes.
        qAddPostRoutine([] { speechThread().waitForDone(); });
        return p;
    }();
    return *pool;
}

// Passes status texts to the caller's thread; does nothing without a reporter.
class StatusLine {
  public:
    explicit StatusLine(std::function<void(const QString&)> report)
        : report_(std::move(report)), receiver_(report_ ? new QObject : nullptr) {}
    ~StatusLine() {
        if (receiver_) receiver_->deleteLater();
    }
    StatusLine(const StatusLine&) = delete;
    StatusLine& operator=(const StatusLine&) = delete;

    void show(const QString& text) const {
        if (receiver_)
            QMetaObject::invokeMethod(
                receiver_, [report = report_, text] { report(text); }, Qt::QueuedConnection);
    }

  private:
    std::function<void(const QString&)> report_;
    QObject* receiver_; // lives on the caller's thread
};

// The engine, loaded by the first transcription that finds the model, on the speech thread. A load that
// failed is not tried again in this run.
SpeechEngine& loadedEngine(const StatusLine& status) {
    static SpeechEngine* engine = nullptr; // kept for the rest of the run
    static std::optional<std::string> failure;
    if (engine) return *engine;
    if (failure) throw std::runtime_error(*failure);
    const QString dir = speechModelDir();
    if (!speechModelPresent(dir)) throw std::runtime_error(MODEL_NOT_INSTALLED.toStdString());
    try {
        engine = new SpeechEngine(dir, [&status](int percent) {
            status.show(QStringLiteral("Getting the speech model… %1%").arg(percent));
        });
    } catch (const std::exception& e) {
        failure = e.what();
        throw;
    }
    engineLoaded = true;
    return *engine;
}

void transcribe(QPromise<QString>& promise, const QByteArray& audio, const QString& mime,
                const std::shared_ptr<StatusLine>& status) {
    try {
        const PcmAudio recording = monoRecording(audio, mime);
        SpeechEngine& engine = loadedEngine(*status);
        status->show(QStringLiteral("Listening…"));
        const FeatureSettings& features = engine.features();
        const QVector<float> samples =
            resample(recording.samples, recording.sampleRate, features.sampleRate, features.windowSamples);
        promise.addResult(cleanTranscript(engine.transcribe(samples)));
    } catch (...) {
        promise.setException(std::current_exception());
    }
}

} // namespace

bool isModelReady() {
    if (engineLoaded) return true;
    try {
        return !speechEngineLibrary().isEmpty() && !speechRuntimeLibrary().isEmpty() &&
               speechModelPresent(speechModelDir());
    } catch (...) {
        return false;
    }
}

QFuture<QString> transcribeAudio(const QByteArray& audio, const QString& mime,
                                 std::function<void(const QString& status)> status) {
    // Made here, so the reporter's receiver lives on the caller's thread.
    auto line = std::make_shared<StatusLine>(std::move(status));
    return QtConcurrent::run(&speechThread(), transcribe, audio, mime, line);
}

} // namespace wn
