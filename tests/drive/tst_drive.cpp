// Signing in to a fake Google on 127.0.0.1 and using the program's Drive folder: PKCE and the loopback
// redirect, every sign-in failure, the token's early renewal, saving, the one-file backup, listing and
// downloading, and requests that fail or hang.
#include "drive/drive_files.h"
#include "drive/drive_session.h"
#include "drive/pkce.h"
#include "fake_google.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using namespace wn;

// A browser that follows the consent page's redirect back to the program, as a user who agrees does.
struct Browser {
    QNetworkAccessManager network;
    QList<QUrl> opened;
    bool visits = true;
    DriveSession::Browser open() {
        return [this](const QUrl& url) {
            opened.append(url);
            if (visits) {
                QNetworkReply* reply = network.get(QNetworkRequest(url));
                QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
            }
            return true;
        };
    }
};

struct Drive {
    FakeGoogle google;
    QNetworkAccessManager network;
    Browser browser;
    DriveSession session;
    DriveFiles files{session};
    explicit Drive(const QString& clientId = QStringLiteral("123-abc.apps.example"))
        : session({clientId, google.authUrl(), google.tokenUrl(), google.apiUrl(), QStringLiteral("https://site.example")},
                  network, browser.open()) {}
};

template <typename T> static T waitFor(const std::function<void(std::function<void(const T&)>)>& call) {
    std::optional<T> result;
    call([&](const T& r) { result = r; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000); }();
    return result.value_or(T{});
}

static DriveSession::Token token(DriveSession& s) {
    return waitFor<DriveSession::Token>([&](auto done) { s.getAccessToken(done); });
}

class DriveTest : public QObject {
    Q_OBJECT
  private slots:
    void pkceChallengeIsTheVerifiersDigest() {
        const Pkce p = makePkce();
        QCOMPARE(p.verifier.size(), 43);
        // The example pair from the PKCE standard.
        QCOMPARE(pkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
                 QByteArray("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
        QVERIFY(makePkce().verifier != p.verifier);
    }

    void signsInOnceAndSavesToTheFolder() {
        Drive d;
        DriveResult<DriveFile> first = waitFor<DriveResult<DriveFile>>(
            [&](auto done) { d.files.uploadToDrive("%PDF-1 one", QStringLiteral("Cells.pdf"), done); });
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        QVERIFY(!first.value.webViewLink.isEmpty());
        // The consent address: the loopback redirect, the scope, S256 and a state the listener checks.
        const QUrlQuery asked(d.browser.opened.value(0));
        QVERIFY(asked.queryItemValue("redirect_uri").startsWith("http://127.0.0.1:"));
        QCOMPARE(asked.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
        QCOMPARE(asked.queryItemValue("prompt"), QStringLiteral("select_account"));
        QVERIFY(!asked.queryItemValue("state").isEmpty());
        QVERIFY(!asked.hasQueryItem("access_type"));

        waitFor<DriveResult<DriveFile>>([&](auto done) { d.files.uploadToDrive("%PDF-1 one", "Cells.pdf", done); });
        QCOMPARE(d.browser.opened.size(), 1); // the token is kept
        QCOMPARE(d.google.tokensIssued(), 1);
        QCOMPARE(d.google.named(DRIVE_FOLDER).size(), 1); // the folder made once, found after
        const QString folder = d.google.named(DRIVE_FOLDER).value(0).id;
        QCOMPARE(d.google.named("Cells.pdf").size(), 2); // saving twice makes two files
        for (const FakeDriveFile& f : d.google.named("Cells.pdf")) {
            QCOMPARE(f.parents, QStringList{folder});
            QCOMPARE(f.content, QByteArray("%PDF-1 one"));
            QCOMPARE(f.mimeType, QStringLiteral("application/pdf"));
        }
        // Every Drive request carried the token.
        for (const HttpRequest& r : d.google.http().requests())
            if (r.path.contains("drive/v3")) QCOMPARE(r.headers.value("authorization"), QByteArray("Bearer token-1"));
    }

    void aBackupReplacesTheFileOfItsName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Cells.pdf";
        QTest::newRow("apostrophe") << "Nur's essay.pdf";
        QTest::newRow("backslash") << "a\\b 'quoted'.pdf";
    }
    void aBackupReplacesTheFileOfItsName() {
        QFETCH(QString, name);
        Drive d;
        d.google.addFile({{}, name, "application/pdf", {"elsewhere"}, "not ours", 1}); // same name, other folder
        const auto backup = [&](const QByteArray& pdf) {
            return waitFor<DriveResult<bool>>([&](auto done) { d.files.backupToDrive(pdf, name, done); });
        };
        const DriveResult<bool> first = backup("first");
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        QVERIFY(!first.value);
        const DriveResult<bool> second = backup("second");
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
        QVERIFY(second.value);
        const QString folder = d.google.named(DRIVE_FOLDER).value(0).id;
        QList<FakeDriveFile> ours;
        for (const FakeDriveFile& f : d.google.named(name))
            if (f.parents.contains(folder)) ours.append(f);
        QCOMPARE(ours.size(), 1);
        QCOMPARE(ours[0].content, QByteArray("second"));
    }

    void signInFailuresSaySo_data() {
        QTest::addColumn<QString>("consentError");
        QTest::addColumn<bool>("noCode");
        QTest::addColumn<int>("tokenStatus"); // 0: the fake answers
        QTest::addColumn<bool>("noAccessToken");
        QTest::addColumn<bool>("otherChallenge");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << "access_denied" << false << 0 << false << false << "Sign-in was cancelled.";
        QTest::newRow("refused") << "server_error" << false << 0 << false << false
                                 << "Google refused the sign-in (server_error).";
        QTest::newRow("no code") << "" << true << 0 << false << false
                                 << "Google did not return a sign-in code. Try again.";
        QTest::newRow("token endpoint fails") << "" << false << 503 << false << false
                                              << "Could not complete sign-in (503). busy";
        QTest::newRow("no access token") << "" << false << 0 << true << false
                                         << "Google did not return an access token.";
        // The fake checks the verifier against the challenge it was shown: one it was not shown fails.
        QTest::newRow("verifier does not match") << "" << false << 0 << false << true
                                                 << "Could not complete sign-in (400). {\"error\":\"invalid_grant\"}";
    }
    void signInFailuresSaySo() {
        QFETCH(QString, consentError);
        QFETCH(bool, noCode);
        QFETCH(int, tokenStatus);
        QFETCH(bool, noAccessToken);
        QFETCH(bool, otherChallenge);
        QFETCH(QString, message);
        Drive d;
        d.google.consentError = consentError;
        d.google.consentGivesNoCode = noCode;
        d.google.tokenWithoutAccessToken = noAccessToken;
        d.google.replaceChallenge = otherChallenge;
        if (tokenStatus)
            d.google.intercept = [&](const HttpRequest& r) -> std::optional<HttpResponse> {
                if (r.path != QLatin1String("/token")) return std::nullopt;
                return HttpResponse{tokenStatus, "text/plain", "busy", {}, false};
            };
        const DriveSession::Token t = token(d.session);
        QCOMPARE(t.error, message);
        QVERIFY(t.token.isEmpty());
        QVERIFY(!d.session.hasLiveToken());
        QCOMPARE(d.google.tokensIssued(), 0);
    }

    void aTokenIsRenewedAMinuteEarly() {
        Drive d;
        qint64 now = 1'000'000;
        d.session.setClock([&] { return now; });
        d.google.tokenLifetime = 120;
        QVERIFY(token(d.session).error.isEmpty());
        now += 59'000;
        QVERIFY(d.session.hasLiveToken());
        now += 2'000; // 61 s: within the last minute of its life
        QVERIFY(!d.session.hasLiveToken());
        QVERIFY(token(d.session).error.isEmpty());
        QCOMPARE(d.browser.opened.size(), 2);
        QCOMPARE(d.google.tokensIssued(), 2);
    }

    // The automatic backup uses the sign-in the student already made, and fails quietly once it has run out.
    void aQuietBackupNeverOpensTheBrowser() {
        Drive d;
        qint64 now = 1'000'000;
        d.session.setClock([&] { return now; });
        DriveFiles quiet(d.session, nullptr, DriveFiles::SignIn::OnlyWhenSignedIn);
        const auto backup = [&] {
            return waitFor<DriveResult<bool>>([&](auto done) { quiet.backupToDrive("pdf", "Cells.pdf", done); });
        };
        QCOMPARE(backup().error, SIGN_IN_EXPIRED);
        QVERIFY(d.browser.opened.isEmpty());
        QVERIFY(token(d.session).error.isEmpty());
        QVERIFY2(backup().error.isEmpty(), "signed in: the backup goes through");
        now += 3600'000;
        QCOMPARE(backup().error, SIGN_IN_EXPIRED);
        QCOMPARE(d.browser.opened.size(), 1);
    }

    void aSignInLeftUnfinishedTimesOutAndTheNextListensAfresh() {
        Drive d;
        d.browser.visits = false; // the user never completes it
        d.session.signInTimeoutMs = 300;
        QCOMPARE(token(d.session).error,
                 QStringLiteral("Sign-in timed out. Try again, and complete it in the browser window that opens."));
        const QUrl firstRedirect(QUrlQuery(d.browser.opened.value(0)).queryItemValue("redirect_uri"));
        // The port is closed now.
        QNetworkReply* late = d.network.get(QNetworkRequest(firstRedirect));
        QSignalSpy lateDone(late, &QNetworkReply::finished);
        QVERIFY(lateDone.wait(5000));
        QCOMPARE(late->error(), QNetworkReply::ConnectionRefusedError);
        d.browser.visits = true;
        d.session.signInTimeoutMs = SIGN_IN_TIMEOUT_MS;
        QVERIFY(token(d.session).error.isEmpty());
        QVERIFY(QUrlQuery(d.browser.opened.value(1)).queryItemValue("redirect_uri") != firstRedirect.toString());
    }

    void theListenerTakesOnlyItsOwnRedirect() {
        Drive d;
        d.browser.visits = false;
        std::optional<DriveSession::Token> result;
        d.session.getAccessToken([&](const DriveSession::Token& t) { result = t; });
        QTRY_COMPARE(d.browser.opened.size(), 1);
        const QUrlQuery asked(d.browser.opened[0]);
        QUrl forged(asked.queryItemValue("redirect_uri"));
        forged.setQuery(QStringLiteral("code=stolen&state=guess"));
        QNetworkReply* reply = d.network.get(QNetworkRequest(forged));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        QVERIFY(!result);
        // The real one still completes the sign-in.
        d.browser.network.get(QNetworkRequest(d.browser.opened[0]));
        QTRY_VERIFY(result.has_value());
        QVERIFY2(result->error.isEmpty(), qPrintable(result->error));
    }

    void askingAgainDuringASignInShowsTheSamePageAgain() {
        Drive d;
        d.browser.visits = false; // the first tab was closed unanswered
        std::optional<DriveSession::Token> first, second;
        d.session.getAccessToken([&](const DriveSession::Token& t) { first = t; });
        d.browser.visits = true;
        d.session.getAccessToken([&](const DriveSession::Token& t) { second = t; });
        QCOMPARE(d.browser.opened.size(), 2);
        QCOMPARE(d.browser.opened[1], d.browser.opened[0]);
        QTRY_VERIFY(first && second);
        QVERIFY(first->error.isEmpty() && first->token == second->token);
        QCOMPARE(d.google.tokensIssued(), 1);
    }

    void aBuildWithoutAClientIdSaysWhatToDo() {
        Drive d(QStringLiteral("YOUR_DESKTOP_CLIENT_ID"));
        QCOMPARE(token(d.session).error,
                 QStringLiteral("Google Drive needs one more setup step in the installed app — open "
                                "https://site.example/notes/app/ in your browser to use Drive for now."));
        QVERIFY(d.browser.opened.isEmpty());
    }

    void listsAndDownloads() {
        Drive d;
        QVERIFY(token(d.session).error.isEmpty());
        d.google.addFile({"shared1", "Fractions.pdf", "application/pdf", {"root"}, "%PDF shared", 5});
        d.google.addFile({"notes", "notes.json", "application/json", {"root"}, "{}", 6});
        const auto listed = waitFor<DriveResult<QList<DriveFile>>>([&](auto done) { d.files.listPdfs(done); });
        QCOMPARE(listed.value.size(), 1);
        QCOMPARE(listed.value[0].name, QStringLiteral("Fractions.pdf"));
        const auto got = waitFor<DriveResult<QByteArray>>([&](auto done) { d.files.download("shared1", done); });
        QCOMPARE(got.value, QByteArray("%PDF shared"));
        const auto missing = waitFor<DriveResult<QByteArray>>([&](auto done) { d.files.download("gone", done); });
        QVERIFY(missing.error.startsWith("Could not download that file (404). {"));
    }

    void failedAndHangingRequestsSayWhy() {
        Drive d;
        QVERIFY(token(d.session).error.isEmpty());
        d.session.requestTimeoutMs = 300;
        d.google.intercept = [](const HttpRequest& r) -> std::optional<HttpResponse> {
            if (r.path.startsWith("/upload")) return HttpResponse{500, "text/plain", QByteArray(300, 'x'), {}, false};
            return std::nullopt;
        };
        const auto failed = waitFor<DriveResult<DriveFile>>([&](auto done) { d.files.uploadToDrive("pdf", "a.pdf", done); });
        QCOMPARE(failed.error, QStringLiteral("Drive upload failed (500). ") + QString(200, 'x'));
        d.google.intercept = [](const HttpRequest&) -> std::optional<HttpResponse> {
            return HttpResponse{200, "text/plain", {}, {}, true};
        };
        const auto hung = waitFor<DriveResult<bool>>([&](auto done) { d.files.backupToDrive("pdf", "a.pdf", done); });
        QCOMPARE(hung.error, QStringLiteral("Google did not answer in time. Try again."));
        d.google.http().stop();
        const auto gone = waitFor<DriveResult<QByteArray>>([&](auto done) { d.files.download("x", done); });
        QCOMPARE(gone.error, QStringLiteral("Could not reach Google — check your connection."));
    }
};

QTEST_GUILESS_MAIN(DriveTest)
#include "tst_drive.moc"
