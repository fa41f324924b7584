#pragma once
// The one settings record ("app") with every key at its default, and the one-level merge that keeps it complete.
#include <QJsonObject>
#include <QStringList>
#include <QVector>
#include <optional>

namespace wn {

struct CustomFont {
    QString id;
    qint64 addedAt = 0;
    QString label;
    QString cssFamily;
    QString regularUrl;
    std::optional<QString> boldUrl;
    bool exportsAsSans = false;

    QJsonObject toJson() const;
    static CustomFont fromJson(const QJsonObject& o);
};

struct Settings {
    QString id = QStringLiteral("app");
    std::optional<qint64> updatedAt;
    struct {
        QString theme = QStringLiteral("system");
    } appearance;
    struct {
        QString dateStamp = QStringLiteral("none");
        QString timeStamp = QStringLiteral("none");
        QString defaultPaper = QStringLiteral("ruled");
        QString defaultSizeId = QStringLiteral("a4");
        QString noteView = QStringLiteral("seamless");
        QString studentName;
    } documents;
    struct {
        QString colour = QStringLiteral("#000000");
        QString fontFamily = QStringLiteral("sans");
        double size = 11;
        bool spellcheck = true;
    } typing;
    struct {
        bool autoTranscribe = false;
    } audio;
    struct {
        std::optional<QStringList> comments;
        std::optional<QString> answerKeyId;
    } marking;
    struct {
        bool watermark = true;
    } exporting; // stored as "export"
    struct {
        QString autoDrive = QStringLiteral("off");
        std::optional<qint64> lastBackupAt;
        bool syncDocuments = false;
        std::optional<qint64> lastSyncAt;
    } backup;
    QVector<CustomFont> customFonts;

    QJsonObject toJson() const;
    // Reads a complete record: the stored one laid over the defaults one level deep.
    static Settings fromJson(const QJsonObject& stored);
};

// The sub-records that are merged key by key; every other top-level key is replaced whole.
const QStringList& SETTINGS_SECTIONS();

Settings defaultSettings();
// `patch` laid over `base` one level deep.
QJsonObject mergeSettings(const QJsonObject& base, const QJsonObject& patch);
// The teacher's own phrases, or the built-in ones when there are none.
QStringList stampPhrases(const Settings& settings);

} // namespace wn
