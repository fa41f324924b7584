#pragma once
// Joining finished PDFs into one file, each part's first page tagged with its name.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace wn {

struct MergePart {
    QByteArray bytes;
    std::optional<QString> label; // a student's name or a document title
};

// Every page of every part, in order. Fails with "Nothing to merge." for no parts, and with the writer's
// message for a part it cannot open or a label the standard bold face cannot write.
QByteArray mergePdfs(const QVector<MergePart>& parts);

} // namespace wn
