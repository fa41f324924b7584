/*
 * Reads a worksheet's bytes on a pool thread and hands back a future, with one slot for a read
 * begun early. readWorksheetAhead() fills the slot and readWorksheet() empties it, using the read
 * found there only when the bytes match. A mutex guards the slot.
 */
#include "editor/worksheet_reading.h"

#include "pdfio/loaded_document.h"

#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

namespace {

QFuture<std::shared_ptr<ReadWorksheet>> startReading(const QByteArray& pdf) {
    return QtConcurrent::run([pdf]() -> std::shared_ptr<ReadWorksheet> {
        auto read = std::make_shared<ReadWorksheet>();
        try {
            LoadedDocument loaded = loadDocument(pdf);
            read->engine = std::move(loaded.doc);
            for (int i = 0; i < read->engine->pageCount(); ++i) {
                const QSizeF s = read->engine->pageSize(i);
                read->sizes.append({s.width(), s.height()});
                read->rotations.append(read->engine->pageRotation(i));
            }
            if (const std::optional<QStringList> labels = read->engine->pageLabels()) {
                read->labels.emplace();
                for (const QString& l : *labels)
                    read->labels->append(l);
            }
        } catch (const std::exception& e) {
            // Sizes or rotations read before the failure may remain, so a null engine is what
            // marks a failed read.
            read->engine.reset();
            read->error = QString::fromUtf8(e.what());
        }
        return read;
    });
}

struct Ahead {
    QMutex lock;
    QByteArray pdf;
    QFuture<std::shared_ptr<ReadWorksheet>> reading;
};

Ahead& ahead() {
    static Ahead waiting;
    return waiting;
}

} // namespace

void readWorksheetAhead(const QByteArray& pdf) {
    Ahead& a = ahead();
    const QMutexLocker locked(&a.lock);
    a.pdf = pdf;
    a.reading = startReading(pdf);
}

QFuture<std::shared_ptr<ReadWorksheet>> readWorksheet(const QByteArray& pdf) {
    Ahead& a = ahead();
    QMutexLocker locked(&a.lock);
    const QByteArray waitingPdf = std::exchange(a.pdf, {});
    const QFuture<std::shared_ptr<ReadWorksheet>> waiting = std::exchange(a.reading, {});
    locked.unlock();
    // Sharing the same buffer settles the match at once; otherwise the bytes are compared. This
    // runs after the unlock, so a long comparison holds up no other caller.
    if (!waiting.isValid() || !(waitingPdf.isSharedWith(pdf) || waitingPdf == pdf)) return startReading(pdf);
    return waiting;
}

} // namespace wn
