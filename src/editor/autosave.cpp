#include "editor/autosave.h"

#include "model/readers.h"
#include "store/document_store.h"

namespace wn {

Autosave::Autosave(DocumentStore& store, QObject* parent) : QObject(parent), store_(store) {
    timer_.setSingleShot(true);
    timer_.setInterval(AUTOSAVE_MS);
    connect(&timer_, &QTimer::timeout, this, [this] { write(true); });
}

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
    if (!timer_.isActive()) return;
    timer_.stop();
    write(false);
}

QString Autosave::savedText(int answers) {
    if (answers == 0) return QStringLiteral("Saved");
    return answers == 1 ? QStringLiteral("Saved · 1 answer")
                        : QStringLiteral("Saved · %1 answers").arg(answers);
}

bool Autosave::write(bool report) {
    if (!doc_) return false;
    try {
        store_.saveDocRespectingLock(*doc_);
    } catch (const LockedCategoryError&) {
        qWarning("[Wispel Notes] not saved: the subject was locked again");
        emit stateChanged(QStringLiteral("Not saved"), QStringLiteral("error"));
        if (report)
            emit failed(
                QStringLiteral("Not saved — this subject was locked again. Your edit is still on screen; "
                               "reopen the document once it's unlocked."));
        return false;
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] not saved: %s", e.what());
        emit stateChanged(QStringLiteral("Not saved"), QStringLiteral("error"));
        if (report) emit failed(QStringLiteral("Could not save: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    emit stateChanged(savedText(answeredCount(*doc_)), {});
    return true;
}

} // namespace wn
