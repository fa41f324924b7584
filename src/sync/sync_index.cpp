/*
 * Holds the entries as last read with this pass's changes, and those changes alone. Reading fills
 * the first, noting a version adds to both, and writing lays the changes over a fresh read when
 * the file was replaced meanwhile.
 */
#include "sync/sync_index.h"

namespace wn {

static const QString INDEX_FILE = QStringLiteral("manifest.json");
static const QString DOCS = QStringLiteral("docs");

// The entries an index file holds; none when it is absent or unreadable.
static QJsonObject entriesIn(const std::optional<SyncFile>& file) {
    if (!file) return {};
    return file->object().value_or(QJsonObject()).value(DOCS).toObject();
}

SyncIndex SyncIndex::read(SyncDrive& drive) {
    SyncIndex index;
    index.file_ = drive.read(INDEX_FILE);
    index.entries_ = entriesIn(index.file_);
    return index;
}

QString SyncIndex::fingerprint(const QString& id) const {
    return entries_.value(id).toObject().value(QLatin1String("fingerprint")).toString();
}

void SyncIndex::note(const QString& id, const QString& print, qint64 updatedAt) {
    // An unchanged print adds no note, so a pass that changes nothing uploads no index.
    if (fingerprint(id) == print) return;
    const QJsonObject entry{{"fingerprint", print}, {"updatedAt", double(updatedAt)}};
    entries_.insert(id, entry);
    notes_.insert(id, entry);
}

void SyncIndex::write(SyncDrive& drive) {
    if (notes_.isEmpty()) return;
    for (int attempt = 0; attempt < SYNC_ATTEMPTS; ++attempt) {
        if (drive.replace(INDEX_FILE, QJsonObject{{DOCS, entries_}}, file_)) return;
        file_ = drive.read(INDEX_FILE);
        entries_ = entriesIn(file_);
        // Entries other passes wrote stay; for an id in both, this pass's note wins.
        for (auto it = notes_.begin(); it != notes_.end(); ++it)
            entries_.insert(it.key(), it.value());
    }
}

} // namespace wn
