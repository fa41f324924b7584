#pragma once
// A fake of the few Google endpoints the program uses, on 127.0.0.1 for tests: the consent page (which
// redirects straight back, as a user who agrees would), the token endpoint (which checks the PKCE verifier
// against the challenge), Drive v3's files: find, create, upload, replace, rename, delete and download, only
// with a token it issued and only of files the program may see, and a stand-in for Google's file picker, which
// grants the program the file chosen in it. A test can refuse consent, fail or hang any request, and look at
// the files.
#include "local_http.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <optional>

struct FakeDriveFile {
    QString id;
    QString name;
    QString mimeType;
    QStringList parents;
    QByteArray content;
    qint64 modified = 0;
    bool appAccess = true; // the program made it, or was handed it in the picker: else Drive neither lists nor serves it
};

class FakeGoogle : public QObject {
    Q_OBJECT
  public:
    explicit FakeGoogle(QObject* parent = nullptr);

    QUrl authUrl() const { return http_.url(QStringLiteral("/o/oauth2/v2/auth")); }
    QUrl tokenUrl() const { return http_.url(QStringLiteral("/token")); }
    QUrl apiUrl() const { return http_.url(QStringLiteral("")); }
    QUrl pickerScriptUrl() const { return http_.url(QStringLiteral("/picker/api.js")); }
    LocalHttpServer& http() { return http_; }

    // What the consent page answers with instead of a code ("access_denied", …); empty: a code.
    QString consentError;
    bool consentGivesNoCode = false;
    bool replaceChallenge = false; // keep another challenge than the one sent, as if the code were stolen
    qint64 tokenLifetime = 3600; // seconds; 0 leaves it out
    bool tokenWithoutAccessToken = false;
    QString pickerKey = QStringLiteral("picker-key"); // the only key the picker takes
    int pageLimit = 100; // files a list reply holds at most, before those the program may not see are left out
    // Answers a request before the fake does when it returns a response.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> intercept;

    int tokensIssued() const { return tokensIssued_; }
    // A token Drive takes, as if a user had signed in.
    QString issueToken();
    // Answers a request handed over directly rather than through the network.
    HttpResponse answer(const HttpRequest& r) { return handle(r); }
    QList<FakeDriveFile> files() const { return files_.values(); }
    // The files named `name` (any folder).
    QList<FakeDriveFile> named(const QString& name) const;
    void addFile(const FakeDriveFile& file);

  private:
    HttpResponse handle(const HttpRequest& r);
    HttpResponse consent(const HttpRequest& r);
    HttpResponse token(const HttpRequest& r);
    HttpResponse drive(const HttpRequest& r);
    HttpResponse picker(const HttpRequest& r); // fake_picker.cpp
    QList<FakeDriveFile> query(const QString& q) const;
    static HttpResponse json(int status, const QJsonObject& o);
    // The time of a change: Drive's clock, which never gives two changes the same time here.
    qint64 stamp();

    LocalHttpServer http_;
    QMap<QString, QByteArray> challenges_; // code → challenge
    QMap<QString, QString> redirects_;     // code → redirect_uri
    QSet<QString> tokens_;
    int tokensIssued_ = 0;
    QMap<QString, FakeDriveFile> files_;
    int nextId_ = 1;
    qint64 lastStamp_ = 0;
    QString signedInClient_; // the client id of the last consent: the program the picker grants files to
};
