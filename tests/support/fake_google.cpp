/*
 * Picks a handler by path and answers from maps held in memory. Consent stores the challenge and
 * redirect address under a code; the token exchange checks both, spends the code and issues a
 * bearer token; Drive calls are refused without a token from that set. Past that check they read
 * and change the stored files, whose change times come from one rising clock. A test can skip the
 * sign-in by calling issueToken itself.
 */
#include "fake_google.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

FakeGoogle::FakeGoogle(QObject* parent)
    : QObject(parent), http_([this](const HttpRequest& r) { return handle(r); }, this) {}

HttpResponse FakeGoogle::json(int status, const QJsonObject& o) {
    return {status, "application/json", QJsonDocument(o).toJson(QJsonDocument::Compact), {}, false};
}

// Names need not be unique, so this returns copies of all matches, ordered by id as text: f10
// comes before f2.
QList<FakeDriveFile> FakeGoogle::named(const QString& name) const {
    QList<FakeDriveFile> out;
    for (const FakeDriveFile& f : files_)
        if (f.name == name) out.append(f);
    return out;
}

// A file that brings its own id replaces one already stored under it. Its time is kept as given,
// not stamped.
void FakeGoogle::addFile(const FakeDriveFile& file) {
    FakeDriveFile f = file;
    if (f.id.isEmpty()) f.id = QStringLiteral("f%1").arg(nextId_++);
    files_.insert(f.id, f);
}

HttpResponse FakeGoogle::handle(const HttpRequest& r) {
    // The hook runs before the fake changes any state, so a request answered here spends no code
    // and touches no file.
    if (intercept)
        if (std::optional<HttpResponse> answer = intercept(r)) return *answer;
    if (r.path == QLatin1String("/o/oauth2/v2/auth")) return consent(r);
    if (r.path == QLatin1String("/token")) return token(r);
    if (r.path.startsWith(QLatin1String("/picker/"))) return picker(r);
    // Whatever is left goes to Drive, so an unknown path without a valid token gets 401, not 404.
    return drive(r);
}

HttpResponse FakeGoogle::consent(const HttpRequest& r) {
    const auto value = [&](const char* key) { return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    if (value("response_type") != QLatin1String("code") || value("code_challenge_method") != QLatin1String("S256") ||
        value("scope") != QLatin1String("https://www.googleapis.com/auth/drive.file"))
        return json(400, {{"error", "invalid_request"}});
    // Kept even when consent is then refused. The picker compares the part before the first
    // hyphen, so client 123-abc goes with application id 123.
    signedInClient_ = value("client_id");
    QUrlQuery back;
    if (!consentError.isEmpty()) {
        back.addQueryItem(QStringLiteral("error"), consentError);
    } else if (!consentGivesNoCode) {
        const QString code = QStringLiteral("code-%1").arg(challenges_.size() + 1);
        // An S256 challenge is 43 characters long, so "another" never matches one and exchanging
        // this code ends in invalid_grant.
        challenges_.insert(code, replaceChallenge ? QByteArray("another") : value("code_challenge").toLatin1());
        redirects_.insert(code, value("redirect_uri"));
        back.addQueryItem(QStringLiteral("code"), code);
    }
    // The state goes back with a code, an error or neither, so the client can match each outcome
    // to its request.
    back.addQueryItem(QStringLiteral("state"), value("state"));
    QUrl to(value("redirect_uri"));
    to.setQuery(back);
    HttpResponse response{302, "text/plain", {}, {}, false};
    response.headers.append({"Location", to.toEncoded()});
    return response;
}

HttpResponse FakeGoogle::token(const HttpRequest& r) {
    const QUrlQuery form(QString::fromLatin1(r.body));
    const auto value = [&](const char* key) { return form.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    const QString code = value("code");
    // The client sent its challenge as unpadded base64url, so the hash of the verifier must take
    // the same form to compare equal.
    const QByteArray challenge = QCryptographicHash::hash(value("code_verifier").toLatin1(), QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // A failed attempt returns before the code is removed, so the right values can still exchange
    // it afterwards.
    if (r.method != "POST" || value("grant_type") != QLatin1String("authorization_code") ||
        !challenges_.contains(code) || challenges_.value(code) != challenge ||
        redirects_.value(code) != value("redirect_uri"))
        return json(400, {{"error", "invalid_grant"}});
    challenges_.remove(code); // a code is good once
    if (tokenWithoutAccessToken) return json(200, {{"token_type", "Bearer"}});
    QJsonObject reply{{"access_token", issueToken()}, {"token_type", "Bearer"}};
    // The lifetime is only reported: the fake goes on taking the token after it has run out.
    if (tokenLifetime > 0) reply.insert("expires_in", tokenLifetime);
    return json(200, reply);
}

QString FakeGoogle::issueToken() {
    const QString issued = QStringLiteral("token-%1").arg(++tokensIssued_);
    tokens_.insert(issued);
    return issued;
}

// If the clock reads 1000 for three changes in a row, they get 1000, 1001 and 1002. Sorting by
// time relies on this, also when the clock steps back.
qint64 FakeGoogle::stamp() {
    lastStamp_ = std::max(QDateTime::currentMSecsSinceEpoch(), lastStamp_ + 1);
    return lastStamp_;
}

// The three query shapes the program sends, with '…' strings that may hold \\ and \'.
QList<FakeDriveFile> FakeGoogle::query(const QString& q) const {
    // A backslash takes the next character with it, so an escaped quote does not end the string:
    // 'It\'s' is captured whole and then unescaped to It's.
    static const QRegularExpression text(QStringLiteral(R"('((?:[^'\\]|\\.)*)')"));
    QStringList strings;
    for (auto it = text.globalMatch(q); it.hasNext();)
        strings.append(it.next().captured(1).replace(QStringLiteral("\\'"), QStringLiteral("'")).replace(QStringLiteral("\\\\"), QStringLiteral("\\")));
    QList<FakeDriveFile> out;
    for (const FakeDriveFile& f : files_) {
        bool keep = true;
        // Strings are told apart by position alone; value() gives an empty string where one is
        // missing.
        if (q.startsWith(QLatin1String("name=")))
            keep = f.name == strings.value(0);
        // The type is the second string after a name and the first otherwise. A parent is read as
        // the second string, so a query may hold just one other string before it.
        if (q.contains(QLatin1String("mimeType=")))
            keep = keep && f.mimeType == strings.value(q.startsWith(QLatin1String("name=")) ? 1 : 0);
        if (q.contains(QLatin1String(" in parents"))) keep = keep && f.parents.contains(strings.value(1));
        if (keep) out.append(f);
    }
    // Newest first. Files added with equal times come in no particular order.
    std::sort(out.begin(), out.end(), [](const FakeDriveFile& a, const FakeDriveFile& b) { return a.modified > b.modified; });
    return out;
}

// Milliseconds are written out so that stamps one apart stay distinct: 1 becomes
// 1970-01-01T00:00:00.001Z.
static QJsonObject describe(const FakeDriveFile& f) {
    return {{"id", f.id}, {"name", f.name}, {"modifiedTime", QDateTime::fromMSecsSinceEpoch(f.modified, Qt::UTC).toString(Qt::ISODateWithMs)},
            {"webViewLink", "https://drive.example/" + f.id}};
}

HttpResponse FakeGoogle::drive(const HttpRequest& r) {
    const QByteArray auth = r.headers.value("authorization");
    if (!auth.startsWith("Bearer ") || !tokens_.contains(QString::fromLatin1(auth.mid(7))))
        return json(401, {{"error", QJsonObject{{"code", 401}, {"message", "Invalid Credentials"}}}});
    static const QString files = QStringLiteral("/drive/v3/files"), uploads = QStringLiteral("/upload/drive/v3/files");
    // The last segment is the file's id under both the plain and the upload path:
    // /drive/v3/files/f3 gives f3.
    const QString id = r.path.section(QLatin1Char('/'), -1);
    if (r.path == files && r.method == "GET") {
        // Drive fills a page first and then leaves out what the program may not see: a page can come back short,
        // even empty, before the end. Its token for the next page comes only when `fields` asks for it.
        const QList<FakeDriveFile> found = query(r.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
        // The page token is an offset into the matches; a missing one reads as 0. The query runs
        // afresh for each page, so changes between pages shift what an offset points at.
        const int from = r.query.queryItemValue(QStringLiteral("pageToken")).toInt();
        QJsonArray list;
        // The page is cut before hidden files are dropped. With pageLimit 2 and five matches, the
        // first two hidden, the reply is an empty list and token 2.
        for (const FakeDriveFile& f : found.mid(from, pageLimit))
            if (f.appAccess) list.append(describe(f));
        QJsonObject reply{{"files", list}};
        const QString fields = r.query.queryItemValue(QStringLiteral("fields"), QUrl::FullyDecoded);
        if (from + pageLimit < found.size() && fields.contains(QLatin1String("nextPageToken")))
            reply.insert("nextPageToken", QString::number(from + pageLimit));
        return json(200, reply);
    }
    if (r.path == files && r.method == "POST") {
        const QJsonObject meta = QJsonDocument::fromJson(r.body).object();
        FakeDriveFile f{QStringLiteral("f%1").arg(nextId_++), meta.value("name").toString(), meta.value("mimeType").toString(),
                        {}, {}, stamp()};
        files_.insert(f.id, f);
        return json(200, {{"id", f.id}});
    }
    if (r.path == uploads && r.method == "POST" && r.query.queryItemValue("uploadType") == QLatin1String("multipart")) {
        // Takes what follows the first equals sign, so the boundary must be the only parameter and
        // stand without quotes.
        const QByteArray boundary = r.headers.value("content-type").split('=').value(1);
        // --b CRLF headers CRLF CRLF json CRLF --b CRLF headers CRLF CRLF content CRLF --b--
        const QByteArray open = "--" + boundary + "\r\n";
        if (!r.body.startsWith(open) || !r.body.endsWith("\r\n--" + boundary + "--")) return json(400, {{"error", "bad multipart"}});
        const qsizetype metaAt = r.body.indexOf("\r\n\r\n") + 4;
        // The CRLF before a boundary belongs to the delimiter, so the JSON ends in front of it.
        const qsizetype metaEnd = r.body.indexOf("\r\n--" + boundary + "\r\n", metaAt);
        const qsizetype contentAt = r.body.indexOf("\r\n\r\n", metaEnd + 4) + 4;
        // Counted from the end, so content that happens to contain the boundary is not cut short.
        // The 6 is CRLF plus two pairs of hyphens: boundary abc closes with 9 bytes.
        const qsizetype contentEnd = r.body.size() - (boundary.size() + 6);
        const QJsonObject meta = QJsonDocument::fromJson(r.body.mid(metaAt, metaEnd - metaAt)).object();
        FakeDriveFile f{QStringLiteral("f%1").arg(nextId_++), meta.value("name").toString(), {}, {}, r.body.mid(contentAt, contentEnd - contentAt),
                        stamp()};
        for (const QJsonValue& p : meta.value("parents").toArray()) f.parents.append(p.toString());
        // This slice holds the second part's headers, which decide the type; the JSON's own
        // mimeType is not read.
        const QByteArray type = r.body.mid(metaEnd, contentAt - metaEnd);
        f.mimeType = type.contains("application/pdf") ? QStringLiteral("application/pdf") : QStringLiteral("application/json");
        files_.insert(f.id, f);
        return json(200, describe(f));
    }
    // A hidden file gets the same answer as a missing one, so the program cannot tell that it
    // exists.
    if (!files_.contains(id) || !files_.value(id).appAccess) return json(404, {{"error", QJsonObject{{"code", 404}, {"message", "File not found: " + id}}}});
    // A reference, so the changes below reach the stored file. The check above must come first,
    // because [] would insert an empty file for an unknown id.
    FakeDriveFile& f = files_[id];
    // Must be tested before the plain PATCH below, which would otherwise parse the new content as
    // a rename.
    if (r.path.startsWith(uploads) && r.method == "PATCH") {
        f.content = r.body;
        f.modified = stamp();
        return json(200, {{"id", f.id}});
    }
    if (r.method == "PATCH") {
        f.name = QJsonDocument::fromJson(r.body).object().value("name").toString(f.name);
        return json(200, {{"id", f.id}});
    }
    if (r.method == "DELETE") {
        files_.remove(id);
        return {204, "text/plain", {}, {}, false};
    }
    if (r.method == "GET" && r.query.queryItemValue("alt") == QLatin1String("media"))
        return {200, "application/octet-stream", f.content, {}, false};
    return json(400, {{"error", "unsupported"}});
}
