#pragma once
// The document record: what a worksheet or notebook is, independent of where it is stored.
#include "model/page.h"

#include <QMap>
#include <QStringList>
#include <optional>

namespace wn {

namespace SourceKind {
inline const QString Pdf = QStringLiteral("pdf");
inline const QString Blank = QStringLiteral("blank");
inline const QString Scan = QStringLiteral("scan");
} // namespace SourceKind

struct Source {
    QString kind = SourceKind::Pdf;
    QString fileHash; // pdf only; empty is written as null
    QString handle;   // file reference (an absolute path); empty is written as null
    QString assetId;  // pdf imported without a file reference: the kept copy
    QString paper;    // blank only
    QString sizeId;   // blank only
    QJsonObject extra;

    QJsonObject toJson() const;
    static Source fromJson(const QJsonObject& o);
};

struct Topics {
    QStringList keywords;
    QStringList phrases;
    QJsonObject toJson() const;
    static Topics fromJson(const QJsonObject& o);
};

struct Detected {
    std::optional<QString> language;
    int wordCount = 0;
    QString confidence = QStringLiteral("none");
    QString titleGuess;
    Topics topics;
    QJsonObject extra;
    QJsonObject toJson() const;
    static Detected fromJson(const QJsonObject& o);
};

struct DocViewSettings {
    QString viewMode = QStringLiteral("single");
    double zoom = 1;
    bool showBackground = true;
    QJsonObject extra;
    QJsonObject toJson() const;
    static DocViewSettings fromJson(const QJsonObject& o);
};

// An encrypted envelope: Base64 initialisation vector and Base64 ciphertext with its tag appended.
struct Envelope {
    QString iv;
    QString cipher;
    bool operator==(const Envelope&) const = default;
    QJsonObject toJson() const;
    static Envelope fromJson(const QJsonObject& o);
};

struct StudySession {
    QMap<QString, QString> saved;
    QStringList knownIds;
    bool wrongOnly = false;
    bool revealed = false;
    qint64 startedAt = 0;
    QJsonObject toJson() const;
    static StudySession fromJson(const QJsonObject& o);
};

struct Document {
    QString id;
    QString name;
    QString title;
    qint64 size = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    QString category;
    bool categoryLocked = false;
    bool favourite = false;
    bool sync = false;
    std::optional<QString> syncedFingerprint;
    std::optional<Source> source; // none counts as blank
    QVector<Page> pages;
    DocViewSettings settings;
    Detected detected;
    std::optional<qint64> deletedAt;
    bool locked = false;
    std::optional<Envelope> pagesCipher;
    std::optional<QString> dueOn;
    std::optional<qint64> handedInAt;
    std::optional<StudySession> study;
    QJsonObject extra;

    QJsonObject toJson() const;
    static Document fromJson(const QJsonObject& o);
};

struct NewDocument {
    QString id;
    QString name;
    QString title; // empty: the name without its extension
    qint64 size = 0;
    QString fileHash;
    QString handle;
    QVector<Page> pages;
};

Document makeDocument(const NewDocument& args);
Document makeBlankDocument(const QString& title = {}, const QString& paper = QStringLiteral("ruled"),
                           const QString& sizeId = QStringLiteral("a4"), int pageCount = 1);
Document makeScanDocument(const QString& title, const QString& assetId, std::optional<double> width = {},
                          std::optional<double> height = {});

bool isBlankDocument(const Document& doc);
// Object `id` of `type` (any type when empty) on whichever page holds it, and that page (from 0) in `page`;
// null when no page does.
PageObject* findObject(Document& doc, const QString& id, const QString& type = {}, int* page = nullptr);
const PageObject* findObject(const Document& doc, const QString& id, const QString& type = {}, int* page = nullptr);
// A locked document as the store keeps it: its pages only as ciphertext. A write must never start from it.
bool isSealed(const Document& doc);
// The name without a final "." and one or more ASCII letters or digits.
QString stripExtension(const QString& name);

} // namespace wn
