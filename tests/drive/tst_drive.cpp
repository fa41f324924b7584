// Signing in to a fake Google on 127.0.0.1 and using the program's Drive folder: PKCE and the loopback
// redirect, every sign-in failure, the token's early renewal, saving, the one-file backup, searches that run
// over several pages, opening a file through Google's picker in the browser, and requests that fail or hang.
#include "drive/browser_pages.h"
#include "drive/drive_files.h"
#include "drive/drive_picker.h"
#include "drive/drive_session.h"
#include "drive/pkce.h"
#include "fake_google.h"
#include "picker_browser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using namespace wn;

// A browser that follows the consent page's redirect back to the program, as a user who agrees does.
struct Browser {
    // Visits run on their own network manager, separate from the one in Drive that the session
    // uses, much as a real browser's requests do not pass through the program.
    QNetworkAccessManager network;
    QList<QUrl> opened;
    // When false, an address is still recorded in opened but not fetched, so the sign-in stays
    // pending until the test makes the visit itself or the time runs out.
    bool visits = true;
    // The returned function keeps a pointer to this Browser, so the Browser must stay in place and
    // outlive the session that calls it. It answers true even when visits is false: the session
    // believes a page was opened and goes on waiting.
    DriveSession::Browser open() {
        return [this](const QUrl& url) {
            opened.append(url);
            if (visits) {
                // Qt 6 follows redirects by default, so this one request goes from the consent
                // page to the program's loopback listener, with the code and state in the address.
                QNetworkReply* reply = network.get(QNetworkRequest(url));
                QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
            }
            return true;
        };
    }
};

// One complete setup for a test: the fake server, the program's side and the user's browser. The
// order of the members matters. The session's constructor reads the addresses from google and
// takes network and browser, and files takes session, so each must be declared after what it uses;
// destruction then runs in reverse.
struct Drive {
    FakeGoogle google;
    QNetworkAccessManager network;
    Browser browser;
    DriveSession session;
    DriveFiles files{session};
    // The defaults stand for a configured build. Two tests pass a placeholder as the client ID or
    // the picker key instead, to get the messages for a build that was not set up.
    explicit Drive(const QString& clientId = QStringLiteral("123-abc.apps.example"),
                   const QString& pickerKey = QStringLiteral("picker-key"))
        : session({clientId, google.authUrl(), google.tokenUrl(), google.apiUrl(), QStringLiteral("https://site.example"),
                   pickerKey, google.pickerScriptUrl()},
                  network, browser.open()) {}
};

using Picked = DriveResult<std::optional<PickedFile>>;

// A pick under way: the program has signed in and sent the browser to its picker page.
struct Pick {
    // Empty until the picker calls back. That differs from an answer whose own value is empty,
    // which is what closing the picker gives.
    std::optional<Picked> result;
    PickerVisit visit;
    // Starts the pick and plays the browser's part up to the loaded picker page. The callback
    // holds this object's address, so a Pick must not be moved or destroyed while the answer is
    // still due.
    explicit Pick(Drive& d, DrivePicker& picker) {
        picker.pickFromDrive([this](const Picked& r) { result = r; });
        // The last address is the one to watch: without a live token the consent page is opened
        // first and the picker's page only after it.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!d.browser.opened.isEmpty() && d.browser.opened.last().path() == "/picker", 10000); }();
        visit = visitPickerPage(d.browser.network, d.browser.opened.last());
    }
    Picked wait() {
        // On failure the QTRY macro runs a bare return, which a function with a return value
        // cannot contain. Inside a lambda it leaves just the lambda, and the line below then hands
        // back a default value.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000); }();
        return result.value_or(Picked{});
    }
};

// Turns a call that answers through a callback into one that returns its answer. It passes in a
// callback that stores the result, then runs the event loop until the result is there, for up to
// 10 seconds. A callback that fires before the call returns works too, since the condition is
// tested first. On a timeout the test is marked failed and a default T comes back.
template <typename T> static T waitFor(const std::function<void(std::function<void(const T&)>)>& call) {
    std::optional<T> result;
    call([&](const T& r) { result = r; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000); }();
    return result.value_or(T{});
}

// Asks the session for a token and waits. Depending on the session's state this returns the token
// it holds or goes through a whole sign-in in the fake browser.
static DriveSession::Token token(DriveSession& s) {
    return waitFor<DriveSession::Token>([&](auto done) { s.getAccessToken(done); });
}

// The tests share no state: those that talk to Google build their own Drive, with a new fake
// server and session. Qt Test runs a slot once for each row of the slot with the same name and the
// ending _data.
class DriveTest : public QObject {
    Q_OBJECT
  private slots:
    void pkceChallengeIsTheVerifiersDigest() {
        const Pkce p = makePkce();
        // 32 bytes in base64url without padding take 43 characters: 256 bits at 6 bits a character
        // is 42.7, rounded up. It is also the shortest verifier PKCE allows.
        QCOMPARE(p.verifier.size(), 43);
        // The example pair from the PKCE standard.
        QCOMPARE(pkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
                 QByteArray("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
        // A fixed verifier would pass the checks above, so two calls have to differ.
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
        // Just the start is compared, because the port is not known beforehand.
        QVERIFY(asked.queryItemValue("redirect_uri").startsWith("http://127.0.0.1:"));
        QCOMPARE(asked.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
        QCOMPARE(asked.queryItemValue("prompt"), QStringLiteral("select_account"));
        QVERIFY(!asked.queryItemValue("state").isEmpty());
        QVERIFY(!asked.hasQueryItem("access_type"));

        // The answer of this second save is dropped; the counts below show what it did.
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
        // Drive's search language puts names between single quotes, where a quote or a backslash
        // must be escaped. If a name went in raw, the second backup would not find the first, and
        // the count of one at the end would fail.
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
        // The value tells whether an existing file was replaced: false for the first backup, which
        // creates the file, and true for the second.
        QVERIFY(!first.value);
        const DriveResult<bool> second = backup("second");
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
        QVERIFY(second.value);
        const QString folder = d.google.named(DRIVE_FOLDER).value(0).id;
        QList<FakeDriveFile> ours;
        // The fake returns files of this name from all folders, so the one placed in "elsewhere"
        // is filtered out here. It also must not have counted as the earlier backup, or the first
        // value would have been true.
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
        // The code access_denied, which OAuth uses when the user says no, gets a message of its
        // own; another code, as in the next row, is quoted in the message.
        QTest::newRow("refused") << "server_error" << false << 0 << false << false
                                 << "Google refused the sign-in (server_error).";
        QTest::newRow("no code") << "" << true << 0 << false << false
                                 << "Google did not return a sign-in code. Try again.";
        // The message is built from the status and the body of the reply, here 503 and the text
        // "busy" sent by the intercept below.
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
                // No value means the fake answers as usual. The consent page has to keep working,
                // or the sign-in would fail before it reached the token request.
                if (r.path != QLatin1String("/token")) return std::nullopt;
                return HttpResponse{tokenStatus, "text/plain", "busy", {}, false};
            };
        const DriveSession::Token t = token(d.session);
        QCOMPARE(t.error, message);
        QVERIFY(t.token.isEmpty());
        // A failed sign-in must leave no token in the session, or later requests would go out with
        // it.
        QVERIFY(!d.session.hasLiveToken());
        QCOMPARE(d.google.tokensIssued(), 0);
    }

    void aTokenIsRenewedAMinuteEarly() {
        Drive d;
        qint64 now = 1'000'000;
        // The session takes the time from this function, in milliseconds, so the test can move it
        // on without waiting.
        d.session.setClock([&] { return now; });
        d.google.tokenLifetime = 120;
        QVERIFY(token(d.session).error.isEmpty());
        // The token is issued at 1,000,000 ms and lives 120 s, to 1,120,000. Renewal is due in the
        // last minute, from 1,060,000. At 1,059,000 the token still counts as live; at 1,061,000
        // it does not, although 59 s remain.
        now += 59'000;
        QVERIFY(d.session.hasLiveToken());
        now += 2'000; // 61 s: within the last minute of its life
        QVERIFY(!d.session.hasLiveToken());
        QVERIFY(token(d.session).error.isEmpty());
        // Renewal is a second full sign-in through the browser.
        QCOMPARE(d.browser.opened.size(), 2);
        QCOMPARE(d.google.tokensIssued(), 2);
    }

    // The automatic backup uses the sign-in the student already made, and fails quietly once it has run out.
    void aQuietBackupNeverOpensTheBrowser() {
        Drive d;
        qint64 now = 1'000'000;
        d.session.setClock([&] { return now; });
        // This shares the session with d.files but may not start a sign-in, so whether it works
        // depends on a token that someone else obtained.
        DriveFiles quiet(d.session, nullptr, DriveFiles::SignIn::OnlyWhenSignedIn);
        const auto backup = [&] {
            return waitFor<DriveResult<bool>>([&](auto done) { quiet.backupToDrive("pdf", "Cells.pdf", done); });
        };
        QCOMPARE(backup().error, SIGN_IN_EXPIRED);
        QVERIFY(d.browser.opened.isEmpty());
        // The sign-in is made on the session itself, as if the user had started it elsewhere; the
        // quiet backup then finds the token there.
        QVERIFY(token(d.session).error.isEmpty());
        QVERIFY2(backup().error.isEmpty(), "signed in: the backup goes through");
        now += 3600'000;
        QCOMPARE(backup().error, SIGN_IN_EXPIRED);
        // The one page is from the explicit sign-in above. Neither failed backup opened another.
        QCOMPARE(d.browser.opened.size(), 1);
    }

    void aSignInLeftUnfinishedTimesOutAndTheNextListensAfresh() {
        Drive d;
        d.browser.visits = false; // the user never completes it
        // Shortened so that the test does not sit through the real limit, which is put back before
        // the second attempt so that this one has time to finish.
        d.session.signInTimeoutMs = 300;
        QCOMPARE(token(d.session).error,
                 QStringLiteral("Sign-in timed out. Try again, and complete it in the browser window that opens."));
        const QUrl firstRedirect(QUrlQuery(d.browser.opened.value(0)).queryItemValue("redirect_uri"));
        // The port is closed now.
        QNetworkReply* late = d.network.get(QNetworkRequest(firstRedirect));
        QSignalSpy lateDone(late, &QNetworkReply::finished);
        QVERIFY(lateDone.wait(5000));
        // A refused connection shows that nothing listens on the port any more; a listener that
        // was still open would have given an HTTP answer.
        QCOMPARE(late->error(), QNetworkReply::ConnectionRefusedError);
        d.browser.visits = true;
        d.session.signInTimeoutMs = SIGN_IN_TIMEOUT_MS;
        QVERIFY(token(d.session).error.isEmpty());
        // The second attempt has its own redirect address, so a late answer to the first cannot
        // reach it.
        QVERIFY(QUrlQuery(d.browser.opened.value(1)).queryItemValue("redirect_uri") != firstRedirect.toString());
    }

    void theListenerTakesOnlyItsOwnRedirect() {
        Drive d;
        // The test sends the requests itself, first one with a wrong state and then the real
        // visit, so the browser must not complete the sign-in on its own.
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
        // The wrong request neither ends the sign-in nor uses up the listener, which the real
        // redirect still needs.
        QVERIFY(!result);
        // The real one still completes the sign-in, and the browser is told so.
        QNetworkReply* back = d.browser.network.get(QNetworkRequest(d.browser.opened[0]));
        QSignalSpy shown(back, &QNetworkReply::finished);
        QVERIFY(shown.wait(5000));
        QTRY_VERIFY(result.has_value());
        QVERIFY2(result->error.isEmpty(), qPrintable(result->error));
        const QByteArray page = back->readAll();
        QCOMPARE(back->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // The exact size in bytes pins the whole page. Any change to its markup or wording means
        // updating this number as well as the parts listed below.
        QCOMPARE(page.size(), 280);
        for (const char* part : {"<title>Signed in</title>", ">Signed in to Google</h1>",
                                 ">You can close this tab and go back to Wispel Notes.</p>", "color:#1c1c1e",
                                 "color:#6e6e73", "padding:64px", "text-align:center"})
            QVERIFY2(page.contains(part), part);
    }

    // A second request during a sign-in joins the one under way. It reopens the same address, with
    // the same state and port, so one consent answers both callbacks with one token.
    void askingAgainDuringASignInShowsTheSamePageAgain() {
        Drive d;
        d.browser.visits = false; // the first tab was closed unanswered
        std::optional<DriveSession::Token> first, second;
        d.session.getAccessToken([&](const DriveSession::Token& t) { first = t; });
        d.browser.visits = true;
        d.session.getAccessToken([&](const DriveSession::Token& t) { second = t; });
        // Compared without waiting: both addresses must have been opened before getAccessToken
        // returned.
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
        // The placeholder is noticed before any page is opened.
        QVERIFY(d.browser.opened.isEmpty());
    }

    // Drive may answer a search with a page short of files, even an empty one, before the end: here the
    // newest match is one the program may not see, so its own is on the second page.
    void findsItsOwnPastAPageItCannotSee_data() {
        QTest::addColumn<bool>("backup");
        QTest::newRow("the folder") << false;
        QTest::newRow("the backup file") << true;
    }
    void findsItsOwnPastAPageItCannotSee() {
        QFETCH(bool, backup);
        Drive d;
        const auto save = [&](const QByteArray& pdf) {
            const QString error =
                backup ? waitFor<DriveResult<bool>>([&](auto done) { d.files.backupToDrive(pdf, "Cells.pdf", done); }).error
                       : waitFor<DriveResult<DriveFile>>([&](auto done) { d.files.uploadToDrive(pdf, "Cells.pdf", done); }).error;
            QVERIFY2(error.isEmpty(), qPrintable(error));
        };
        // This first save creates the folder and the file while searches are still undisturbed.
        // The second save then has something of its own to find.
        save("first");
        const QString folder = d.google.named(DRIVE_FOLDER).value(0).id;
        // Dated an hour ahead, this file is newer than the program's own, and the final false
        // denies the program access to it. It has the name being searched for: the backup's in one
        // row, the folder's in the other.
        d.google.addFile({{}, backup ? "Cells.pdf" : DRIVE_FOLDER, backup ? "application/pdf" : FOLDER_TYPE, {folder}, "theirs",
                          QDateTime::currentMSecsSinceEpoch() + 3600'000, false});
        // With one match to a page, the first page holds just the hidden file and so comes back
        // empty. A search that stopped there would make a second folder or a second backup.
        d.google.pageLimit = 1;
        save("second");
        QList<FakeDriveFile> folders, backups;
        for (const FakeDriveFile& f : d.google.files())
            if (f.appAccess) (f.name == DRIVE_FOLDER ? folders : backups).append(f);
        QCOMPARE(folders.size(), 1); // found, not made again
        // Checked for backups alone, because an upload adds a new file each time and so leaves
        // two.
        if (backup) {
            QCOMPARE(backups.size(), 1);
            QCOMPARE(backups[0].content, QByteArray("second"));
        }
    }

    // A worksheet a teacher shared: Drive neither lists nor serves it to this program until the user picks it
    // in Google's picker, which the program's page shows with its token, the picker's key and its project.
    void opensAFileSharedWithTheUser_data() {
        QTest::addColumn<QString>("name");  // as the picker hands it back
        QTest::addColumn<QString>("opened"); // as the program takes it
        QTest::newRow("named") << "Fractions 2+3 ünï.pdf" << "Fractions 2+3 ünï.pdf";
        // The fallback name replaces an empty one from the picker. The file is called
        // "Fractions.pdf" on Drive, so this row also shows that the name is not looked up there.
        QTest::newRow("unnamed") << "" << "Worksheet.pdf";
    }
    void opensAFileSharedWithTheUser() {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        Drive d;
        d.google.addFile({"shared-1", "Fractions.pdf", "application/pdf", {"teacher"}, "%PDF shared", 5, false});
        QVERIFY(token(d.session).error.isEmpty());
        const auto before = waitFor<DriveResult<QByteArray>>([&](auto done) { d.files.download("shared-1", done); });
        // The session is already signed in, so this failure is about access to the file and not
        // about the token. The brace is the start of the reply's body, which the message quotes.
        QVERIFY(before.error.startsWith("Could not download that file (404). {"));

        DrivePicker picker(d.session);
        Pick pick(d, picker);
        QCOMPARE(pick.visit.status, 200);
        QCOMPARE(pick.visit.script, d.google.pickerScriptUrl());
        QCOMPARE(pick.visit.values.value("title").toString(), PICKER_TITLE);
        QCOMPARE(browse(d.browser.network, pick.visit.script).first, 200);
        const QJsonObject chosen = chooseInPicker(d.browser.network, pick.visit, "shared-1");
        QCOMPARE(chosen.value("action").toString(), QStringLiteral("picked")); // the fake took the page's token, key and project
        // Choosing the file gives the program access to it, but the program learns of the choice
        // through the hand-back that follows.
        QVERIFY(!pick.result);
        QCOMPARE(handBack(d.browser.network, pick.visit, {{"action", "picked"}, {"id", "shared-1"}, {"name", name}}), 200);
        const Picked got = pick.wait();
        QVERIFY2(got.error.isEmpty(), qPrintable(got.error));
        QVERIFY(got.value);
        QCOMPARE(got.value->bytes, QByteArray("%PDF shared"));
        QCOMPARE(got.value->name, opened);
        // The page and its hand-back were for that one pick: the listener has closed.
        QCOMPARE(visitPickerPage(d.browser.network, pick.visit.page).status, 0);
        QCOMPARE(d.browser.opened.size(), 2); // the consent page, then the picker's
    }

    // What the browser hands back is taken only with the page's state, and only as far as it names a file.
    void handBacksThatOpenNothing_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("error");
        // Closing the picker or its tab is not a failure: the pick ends with no error and no file.
        QTest::newRow("closed the picker") << "cancelled" << "" << "";
        QTest::newRow("closed the tab") << "closed" << "" << "";
        QTest::newRow("no picker script") << "failed" << "" << "Could not load the Google file picker.";
        // Put into a request address as it is, this text would lead to a different Drive address.
        // It is refused before any request, which the last check below confirms by counting.
        QTest::newRow("not a file id") << "picked" << "../../upload/drive/v3/files?uploadType=media" << "Google’s file picker did not hand back a Drive file.";
        // This has the form of a file id, so a download is tried. The file was never chosen in the
        // picker, and Drive answers 404.
        QTest::newRow("never picked") << "picked" << "shared-1" << "Could not download that file (404). {";
    }
    void handBacksThatOpenNothing() {
        QFETCH(QString, action);
        QFETCH(QString, id);
        QFETCH(QString, error);
        Drive d;
        d.google.addFile({"shared-1", "Fractions.pdf", "application/pdf", {"teacher"}, "%PDF shared", 5, false});
        DrivePicker picker(d.session);
        Pick pick(d, picker);
        // Without the page's state neither the page (it carries the token) nor a hand-back is taken.
        QUrl bare = pick.visit.page;
        bare.setQuery(QString());
        QCOMPARE(browse(d.browser.network, bare).first, 404);
        QCOMPARE(handBack(d.browser.network, pick.visit, {{"action", "cancelled"}, {"state", "guess"}}), 404);
        // Both refused requests leave the pick waiting, so the proper hand-back below can still
        // end it.
        QVERIFY(!pick.result);

        // Counted after the sign-in and the picker page, so that a difference can come from the
        // hand-back alone.
        const int before = d.google.http().requests().size();
        QCOMPARE(handBack(d.browser.network, pick.visit, {{"action", action}, {"id", id}}), 200);
        const Picked got = pick.wait();
        // Every text starts with an empty one, so a row that expects no error needs its own check.
        QVERIFY2(error.isEmpty() ? got.error.isEmpty() : got.error.startsWith(error), qPrintable(got.error));
        QVERIFY(!got.value);
        if (id.contains('/')) QCOMPARE(d.google.http().requests().size(), before); // nothing was asked of Drive
    }

    void withoutAPickerKeyOpeningSaysSo() {
        Drive d(QStringLiteral("123-abc.apps.example"), QStringLiteral("YOUR_PICKER_KEY"));
        DrivePicker picker(d.session);
        const Picked got = waitFor<Picked>([&](auto done) { picker.pickFromDrive(done); });
        QCOMPARE(got.error, PICKER_NOT_SET_UP);
        // The client ID is usable here, yet not even the consent page opens: the key is checked
        // before the sign-in begins.
        QVERIFY(d.browser.opened.isEmpty());
    }

    void failedAndHangingRequestsSayWhy() {
        Drive d;
        // Signing in comes first, so the short time limit and the faults set below fall on the
        // Drive requests and not on the sign-in.
        QVERIFY(token(d.session).error.isEmpty());
        d.session.requestTimeoutMs = 300;
        d.google.intercept = [](const HttpRequest& r) -> std::optional<HttpResponse> {
            // Requests for the folder still get through; just the upload fails. Its body of 300
            // characters appears in the message cut to 200.
            if (r.path.startsWith("/upload")) return HttpResponse{500, "text/plain", QByteArray(300, 'x'), {}, false};
            return std::nullopt;
        };
        const auto failed = waitFor<DriveResult<DriveFile>>([&](auto done) { d.files.uploadToDrive("pdf", "a.pdf", done); });
        QCOMPARE(failed.error, QStringLiteral("Drive upload failed (500). ") + QString(200, 'x'));
        d.google.intercept = [](const HttpRequest&) -> std::optional<HttpResponse> {
            // The final true makes the fake hold the request without answering, so the session's
            // 300 ms limit ends it.
            return HttpResponse{200, "text/plain", {}, {}, true};
        };
        const auto hung = waitFor<DriveResult<bool>>([&](auto done) { d.files.backupToDrive("pdf", "a.pdf", done); });
        QCOMPARE(hung.error, QStringLiteral("Google did not answer in time. Try again."));
        // With the server gone the connection itself fails, which has a different message from a
        // server that is reached but stays silent.
        d.google.http().stop();
        const auto gone = waitFor<DriveResult<QByteArray>>([&](auto done) { d.files.download("x", done); });
        QCOMPARE(gone.error, QStringLiteral("Could not reach Google — check your connection."));
    }
};

// The tests need an event loop and the network but no windows, so they run without a display.
QTEST_GUILESS_MAIN(DriveTest)
#include "tst_drive.moc"
