#pragma once
// Small helpers for reading records written as JSON: absent or mistyped fields read as the given default.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace wn::json {

QString str(const QJsonObject& o, const char* key, const QString& def = {});
double num(const QJsonObject& o, const char* key, double def = 0);
qint64 time(const QJsonObject& o, const char* key, qint64 def = 0);
bool flag(const QJsonObject& o, const char* key, bool def = false);
QStringList strings(const QJsonObject& o, const char* key);
QJsonArray toArray(const QStringList& list);

// A text that may be null: absent or null read as nullopt; written back as null.
std::optional<QString> nullableStr(const QJsonObject& o, const char* key);
QJsonValue orNull(const std::optional<QString>& v);
// An empty text written as null (file references, hashes).
QJsonValue emptyAsNull(const QString& v);
std::optional<qint64> optionalTime(const QJsonObject& o, const char* key);

// Keys of `all` that are not in `known`, so that fields written by a newer version survive a round trip.
QJsonObject unknownKeys(const QJsonObject& all, std::initializer_list<const char*> known);
// Adds the keys of `extra` that `out` does not already have.
void keepUnknown(QJsonObject& out, const QJsonObject& extra);

} // namespace wn::json
