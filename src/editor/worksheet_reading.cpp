#include "editor/worksheet_reading.h"

#include "pdfio/loaded_document.h"

#include <QtConcurrent/QtConcurrentRun>

namespace wn {

QFuture<std::shared_ptr<ReadWorksheet>> readWorksheet(const QByteArray& pdf) {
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
            read->engine.reset();
            read->error = QString::fromUtf8(e.what());
        }
        return read;
    });
}

} // namespace wn
