#pragma once
// Opening a worksheet's file for the editor, off the interface thread: the engine, each page's size and own
// rotation, and the file's page labels (none when it has no label table); or why it could not be read.
#include "model/page_ops.h"

#include <QByteArray>
#include <QFuture>
#include <memory>
#include <optional>

namespace wn {

class PdfDocument;

struct ReadWorksheet {
    std::unique_ptr<PdfDocument> engine; // none when the file could not be read
    QString error;
    QVector<PageDims> sizes;
    std::optional<QVector<std::optional<QString>>> labels;
    QVector<int> rotations;
};

QFuture<std::shared_ptr<ReadWorksheet>> readWorksheet(const QByteArray& pdf);
// Starts reading `pdf` before it is asked for (the import is still finding its document): the next
// readWorksheet of the same bytes takes this read, under way or done. One read waits at a time, and any
// readWorksheet lets it go.
void readWorksheetAhead(const QByteArray& pdf);

} // namespace wn
