/*
 * Reads typed fields out of JSON objects and carries unfamiliar keys through a load and save. A
 * value of the wrong type takes the same path as a missing key, so no reader fails on it. A
 * record's fromJson sets the leftovers aside with unknownKeys, and its toJson returns them through
 * keepUnknown.
 */
#include "model/json.h"

namespace wn::json {

QString str(const QJsonObject& o, const char* key, const QString& def) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : def;
}

double num(const QJsonObject& o, const char* key, double def) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? v.toDouble() : def;
}

qint64 time(const QJsonObject& o, const char* key, qint64 def) {
    const QJsonValue v = o.value(QLatin1String(key));
    // Whole milliseconds are exact up to 2^53; a fraction is cut off, so 1500.9 reads as 1500.
    return v.isDouble() ? qint64(v.toDouble()) : def;
}

bool flag(const QJsonObject& o, const char* key, bool def) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : def;
}

QStringList strings(const QJsonObject& o, const char* key) {
    QStringList out;
    // Anything but an array gives an empty list, and entries that are not strings are skipped.
    for (const QJsonValue& v : o.value(QLatin1String(key)).toArray())
        if (v.isString()) out.append(v.toString());
    return out;
}

QJsonArray toArray(const QStringList& list) {
    QJsonArray a;
    for (const QString& s : list) a.append(s);
    return a;
}

std::optional<QString> nullableStr(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString()) return v.toString();
    return std::nullopt;
}

QJsonValue orNull(const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

QJsonValue emptyAsNull(const QString& v) { return v.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(v); }

std::optional<qint64> optionalTime(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble()) return qint64(v.toDouble());
    return std::nullopt;
}

QJsonObject unknownKeys(const QJsonObject& all, std::initializer_list<const char*> known) {
    QJsonObject rest = all;
    for (const char* k : known) rest.remove(QLatin1String(k));
    return rest;
}

void keepUnknown(QJsonObject& out, const QJsonObject& extra) {
    // Call this after the known fields are written: a key already in `out` wins over the one in
    // `extra`.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        if (!out.contains(it.key())) out.insert(it.key(), it.value());
}

} // namespace wn::json
