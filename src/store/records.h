#pragma once
// The records the store keeps beside documents: binary assets and library previews.
#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

namespace wn {

// A failure of the store; what() is a sentence a user can read.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A locked document's pages are needed while its subject's key is not in this run's memory.
struct LockedCategoryError : StoreError {
    LockedCategoryError(std::optional<QString> id, const QString& name)
        : StoreError(QStringLiteral("\"%1\" is locked.").arg(name).toStdString()), categoryId(std::move(id)),
          categoryName(name) {}
    std::optional<QString> categoryId; // none when no subject has that name
    QString categoryName;
};

struct Asset {
    QString id;
    std::optional<QString> docId;
    QByteArray blob;
    QString mime;
    QString name;
    std::optional<int> width, height; // pictures and scanned photos only
};

struct Thumbnail {
    QString docId;
    QString dataUrl; // a "data:image/jpeg;base64,…" text
    qint64 generatedAt = 0;
};

struct StorageEstimate {
    qint64 usage = 0;
    qint64 quota = 0;
};

// SHA-256 of the bytes as 64 lower-case hexadecimal digits.
QString hashBytes(const QByteArray& bytes);

} // namespace wn
