/*
 * Converts between Qt text or JSON and the UTF-8 that SQLite holds, and makes write transactions
 * that can nest. A WriteTransaction begins when constructed and undoes its work when destroyed
 * without commit(), so callers may return early or throw.
 */
#include "store/store_internal.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QJsonDocument>

namespace wn {

QString hashBytes(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

namespace store {

std::string utf8(const QString& s) { return s.toStdString(); }

QString text(const SQLite::Column& c) { return QString::fromStdString(c.getString()); }

QJsonObject parseColumn(const SQLite::Column& c) {
    // fromRawData does not copy, so the bytes are parsed before the statement can move on. Content
    // that is not a JSON object gives an empty one.
    return QJsonDocument::fromJson(QByteArray::fromRawData(static_cast<const char*>(c.getBlob()), c.getBytes())).object();
}

QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// SQLite turns autocommit off while a transaction is open, which is how nesting is detected.
WriteTransaction::WriteTransaction(SQLite::Database& db)
    : db_(db), nested_(sqlite3_get_autocommit(db.getHandle()) == 0) {
    db_.exec(nested_ ? "SAVEPOINT wn_nested" : "BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
    if (done_) return;
    try {
        // ROLLBACK TO leaves the savepoint open, so RELEASE must follow to remove it.
        db_.exec(nested_ ? "ROLLBACK TO wn_nested; RELEASE wn_nested" : "ROLLBACK");
    } catch (...) {
        // Nothing more can be done: SQLite has already rolled back a failed transaction.
    }
}

void WriteTransaction::commit() {
    db_.exec(nested_ ? "RELEASE wn_nested" : "COMMIT");
    // Set after the statement succeeds, so a COMMIT that throws still leads to a rollback.
    done_ = true;
}

} // namespace store
} // namespace wn
