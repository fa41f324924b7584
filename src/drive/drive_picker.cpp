/*
 * Runs one pick from start to end: get a token, serve the picker page from a loopback listener,
 * open it in the browser, then download what the page hands back. `listener_` and `page_` remember
 * the current pick so that its page can be shown again. A pick ends by an answer, the time limit
 * or a browser that won't open, and the first of these shuts out the others.
 */
#include "drive/drive_picker.h"

#include "drive/browser_pages.h"
#include "drive/drive_session.h"
#include "drive/loopback.h"
#include "drive/pkce.h"

#include <QRegularExpression>

namespace wn {

// The listener and the page are both given this path, and must agree on it for the answer to
// arrive.
static const QString HAND_BACK = QStringLiteral("/picked");

// `files_` keeps the default SignIn::Ask, so a token that runs out while the picker is open leads
// to a new sign-in before the download.
DrivePicker::DrivePicker(DriveSession& session, QObject* parent)
    : QObject(parent), session_(session), files_(session, this) {}

void DrivePicker::pickFromDrive(Done done) {
    if (!session_.config().isPickerConfigured()) {
        done({{}, PICKER_NOT_SET_UP});
        return;
    }
    session_.getAccessToken([this, done = std::move(done)](const DriveSession::Token& t) {
        if (t.error.isEmpty())
            show(t.token, done);
        else
            done({{}, t.error});
    });
}

void DrivePicker::showAgain() const {
    // `listener_` turns null once the listener is deleted, so after a pick has ended this does
    // nothing.
    if (listener_) session_.openInBrowser(page_);
}

void DrivePicker::show(const QString& token, Done done) {
    const DriveConfig& config = session_.config();
    const QByteArray state = randomToken();
    auto* listener = new LoopbackListener(
        state, HAND_BACK, closingPage(QStringLiteral("Back to Wispel Notes"), QStringLiteral("Done with Google Drive")),
        timeoutMs, this);
    if (!listener->listen()) {
        // Nothing is connected yet and `listener_` is still unchanged, so the listener can be
        // deleted at once.
        delete listener;
        done({{}, QStringLiteral("Could not start the file picker on this computer. Try again.")});
        return;
    }
    listener_ = listener;
    page_ = listener->addPage(QStringLiteral("/picker"),
                              pickerPage({config.pickerUrl, token, config.pickerKey, config.pickerAppId(),
                                          QString::fromLatin1(state), HAND_BACK}));
    // Holds this pick's own listener, not `listener_`, which a later pick may have replaced.
    // Deletion is deferred because this can run inside one of the listener's own signals.
    const auto end = [this, listener] { // the pick has its answer: nothing more comes from this listener
        listener->disconnect(this);
        listener->deleteLater();
    };
    connect(listener, &LoopbackListener::timedOut, this, [done, end] {
        end();
        done({}); // left open: as good as closed
    });
    connect(listener, &LoopbackListener::handedBack, this, [this, done, end](const QUrlQuery& answer) {
        // Ending first keeps the time limit from calling `done` a second time while the download
        // runs.
        end();
        handBack(answer, done);
    });
    if (!session_.openInBrowser(page_)) {
        end();
        done({{}, QStringLiteral("Could not open your web browser for Google’s file picker.")});
    }
}

void DrivePicker::handBack(const QUrlQuery& answer, const Done& done) {
    const QString action = answer.queryItemValue(QStringLiteral("action"));
    if (action == QLatin1String("failed")) {
        done({{}, QStringLiteral("Could not load the Google file picker.")});
        return;
    }
    // Any other action, or none at all, counts as closing the picker: no file and no error.
    if (action != QLatin1String("picked")) {
        done({}); // closed without a choice
        return;
    }
    // Only a Drive file id is taken: what the browser sends never reaches a request as anything else.
    static const QRegularExpression fileId(QStringLiteral("^[A-Za-z0-9_-]{1,200}$"));
    const QString id = answer.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    if (!fileId.match(id).hasMatch()) {
        done({{}, QStringLiteral("Google’s file picker did not hand back a Drive file.")});
        return;
    }
    // A name that is missing or only spaces is empty after trimming and takes the stand-by name
    // below.
    const QString given = answer.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded).trimmed();
    const QString name = given.isEmpty() ? QStringLiteral("Worksheet.pdf") : given;
    files_.download(id, [done, name](const DriveResult<QByteArray>& got) {
        if (got.error.isEmpty())
            done({PickedFile{got.value, name}, {}});
        else
            done({{}, got.error});
    });
}

} // namespace wn
