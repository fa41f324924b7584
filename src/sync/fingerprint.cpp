/*
 * Writes a document's title, category and page objects out as one compact JSON text, then hashes
 * that text into a short string by which two versions are compared.
 */
#include "sync/fingerprint.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace wn {

static QString compactJson(const QJsonValue& v) {
    // A lone value in an array, without the brackets: JSON's own quoting and escaping.
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// Joined by hand because a QJsonObject sorts its keys, which would put category before title and
// change the fingerprint.
QString fingerprintText(const Document& doc) {
    QString text = QStringLiteral("{\"title\":") + compactJson(doc.title) + QStringLiteral(",\"category\":") +
                   compactJson(doc.category) + QStringLiteral(",\"pages\":[");
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        QJsonArray objects;
        for (const PageObject& o : doc.pages[i].objects)
            objects.append(o.toJson());
        if (i > 0) text += QLatin1Char(',');
        text += QStringLiteral("{\"n\":%1,\"objects\":").arg(doc.pages[i].n) + compactJson(objects) + QLatin1Char('}');
    }
    return text + QStringLiteral("]}");
}

QString fingerprint(const Document& doc) {
    const QString text = fingerprintText(doc);
    quint32 h = 5381;
    // The opening brace (123) takes h from 5381 to 177573 XOR 123 = 177630; quint32 wraps on
    // overflow.
    for (QChar c : text)
        h = (h * 33) ^ c.unicode();
    return QString::number(h, 36) + QLatin1Char('-') + QString::number(text.size());
}

} // namespace wn
