#include "editor/autosave.h"

#include "model/document.h"
#include "model/readers.h"
#include "store/document_store.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <functional>
#include <optional>
#include <utility>

namespace wn {

// The thread that writes: one copy of the document at a time, the newest one handed, and a record of how
// each write went for the interface thread to collect.
class Autosave::Writer {
  public:
    struct Copy {
        Document doc;
        quint64 number = 0;
        bool report = false;
    };
    struct Outcome {
        quint64 number = 0;
        bool report = false;
        std::optional<QString> failure; // the notification's words, when the write failed
        int answers = 0;
        qint64 updatedAt = 0;
        std::optional<QString> syncedFingerprint;
    };

    // `finished` runs on the writing thread after each write.
    Writer(DocumentStore& store, std::function<void()> finished)
        : store_(store), finished_(std::move(finished)), thread_(QThread::create([this] { run(); })) {
        thread_->setObjectName(QStringLiteral("autosave"));
        thread_->start();
    }

    // Writes what was handed, then ends.
    ~Writer() {
        {
            QMutexLocker lock(&mutex_);
            stopping_ = true;
            wake_.wakeAll();
        }
        thread_->wait();
    }

    // Replaces any copy still waiting: only the latest state is written.
    void hand(Copy copy) {
        QMutexLocker lock(&mutex_);
        next_ = std::move(copy);
        wake_.wakeAll();
    }

    // Until nothing is waiting or being written.
    void waitIdle() {
        QMutexLocker lock(&mutex_);
        while (next_ || writing_)
            idle_.wait(&mutex_);
    }

    QVector<Outcome> takeOutcomes() {
        QMutexLocker lock(&mutex_);
        return std::exchange(outcomes_, {});
    }

  private:
    void run() {
        QMutexLocker lock(&mutex_);
        for (;;) {
            while (!next_ && !stopping_)
                wake_.wait(&mutex_);
            if (!next_) return;
            std::optional<Copy> copy = std::exchange(next_, std::nullopt);
            writing_ = true;
            lock.unlock();
            Outcome outcome = write(*copy);
            copy.reset(); // the pages this copy alone still holds are freed here, not on the interface thread
            lock.relock();
            outcomes_.append(std::move(outcome));
            writing_ = false;
            idle_.wakeAll();
            finished_();
        }
    }

    Outcome write(Copy& copy) {
        Outcome outcome;
        outcome.number = copy.number;
        outcome.report = copy.report;
        try {
            store_.saveDocRespectingLock(copy.doc);
        } catch (const LockedCategoryError&) {
            qWarning("[Wispel Notes] not saved: the subject was locked again");
            outcome.failure = QStringLiteral(
                "Not saved — this subject was locked again. Your edit is still on screen; reopen "
                "the document once it's unlocked.");
            return outcome;
        } catch (const std::exception& e) {
            qWarning("[Wispel Notes] not saved: %s", e.what());
            outcome.failure = QStringLiteral("Could not save: %1").arg(QString::fromUtf8(e.what()));
            return outcome;
        }
        outcome.answers = answeredCount(copy.doc);
        outcome.updatedAt = copy.doc.updatedAt;
        outcome.syncedFingerprint = copy.doc.syncedFingerprint;
        return outcome;
    }

    DocumentStore& store_;
    const std::function<void()> finished_;
    QMutex mutex_; // guards what follows
    QWaitCondition wake_, idle_;
    std::optional<Copy> next_;
    bool writing_ = false;
    bool stopping_ = false;
    QVector<Outcome> outcomes_;
    const std::unique_ptr<QThread> thread_;
};

Autosave::Autosave(DocumentStore& store, QObject* parent)
    : QObject(parent), writer_(std::make_unique<Writer>(store, [this] {
          QMetaObject::invokeMethod(this, &Autosave::report, Qt::QueuedConnection);
      })) {
    timer_.setSingleShot(true);
    timer_.setInterval(AUTOSAVE_MS);
    connect(&timer_, &QTimer::timeout, this, [this] { hand(true); });
}

Autosave::~Autosave() = default;

void Autosave::setDocument(Document* doc) {
    flush();
    doc_ = doc;
    emit stateChanged(doc ? QStringLiteral("Saved") : QString(), {});
}

void Autosave::queue() {
    if (!doc_) return;
    emit stateChanged(QStringLiteral("Saving…"), QStringLiteral("busy"));
    timer_.start();
}

void Autosave::flush() {
    if (timer_.isActive()) {
        timer_.stop();
        hand(false);
    }
    writer_->waitIdle();
    report();
}

QString Autosave::savedText(int answers) {
    if (answers == 0) return QStringLiteral("Saved");
    return answers == 1 ? QStringLiteral("Saved · 1 answer")
                        : QStringLiteral("Saved · %1 answers").arg(answers);
}

void Autosave::hand(bool report) {
    writer_->hand({*doc_, ++handed_, report});
}

void Autosave::report() {
    for (const Writer::Outcome& outcome : writer_->takeOutcomes()) {
        // Each document's writes are all collected before it closes: these are the open one's.
        if (!outcome.failure) {
            doc_->updatedAt = outcome.updatedAt;
            doc_->syncedFingerprint = outcome.syncedFingerprint;
        }
        // A later state is on its way, or waits for its quiet moment: its outcome is the one to tell.
        if (outcome.number != handed_ || timer_.isActive()) continue;
        if (!outcome.failure) {
            emit stateChanged(savedText(outcome.answers), {});
            continue;
        }
        emit stateChanged(QStringLiteral("Not saved"), QStringLiteral("error"));
        if (outcome.report) emit failed(*outcome.failure);
    }
}

} // namespace wn
