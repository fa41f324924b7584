/*
 * Builds complete HTML pages as bytes. page() is the common frame, which closingPage() uses as it
 * is and pickerPage() extends with a JSON block, the local script and the remote picker script.
 * Once the remote script has loaded, the page shows the picker and reports the outcome to the
 * hand-back path together with the state it was given.
 */
#include "drive/browser_pages.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace wn {

// The charset comes with the reply's Content-Type.
static QByteArray page(const QString& title, const QString& heading, const QString& text, const QByteArray& more = {}) {
    // Title, heading and text are escaped here, but the last argument is appended as it stands and
    // must be finished markup.
    return "<!doctype html><title>" + title.toHtmlEscaped().toUtf8() +
           "</title><body style=\"padding:64px;font-family:system-ui,Segoe UI,sans-serif;text-align:center;"
           "color:#1c1c1e\"><h1 style=\"margin:0 0 8px\">" +
           heading.toHtmlEscaped().toUtf8() + "</h1><p style=\"margin:0;color:#6e6e73\">" +
           text.toHtmlEscaped().toUtf8() + "</p>" + more;
}

QByteArray closingPage(const QString& title, const QString& heading) {
    return page(title, heading, QStringLiteral("You can close this tab and go back to Wispel Notes."));
}

// Reads its values from the JSON beside it, never from text pasted into the code, and hands back with
// percent-encoding (a "+" stays a plus).
static const char* const PICKER_SCRIPT = R"(<script>
const s = JSON.parse(document.getElementById("picker").textContent);
let handed = false;
function handBack(answer) {
  handed = true;
  answer.state = s.state;
  location.replace(s.handBack + "?" + Object.entries(answer).map(([k, v]) => k + "=" + encodeURIComponent(v)).join("&"));
}
addEventListener("pagehide", () => {
  if (!handed) fetch(s.handBack + "?action=closed&state=" + encodeURIComponent(s.state), {keepalive: true});
});
function show() {
  const P = google.picker;
  const mine = new P.DocsView(P.ViewId.DOCS).setMimeTypes("application/pdf").setIncludeFolders(true);
  const shared = new P.DocsView(P.ViewId.DOCS).setMimeTypes("application/pdf").setOwnedByMe(false);
  shared.setLabel("Shared with me");
  new P.PickerBuilder().setOAuthToken(s.token).setDeveloperKey(s.key).setAppId(s.appId).setTitle(s.title)
    .addView(mine).addView(shared)
    .setCallback((data) => {
      const action = data[P.Response.ACTION];
      if (action === P.Action.PICKED) {
        const file = data[P.Response.DOCUMENTS][0];
        handBack({action: "picked", id: file[P.Document.ID], name: file[P.Document.NAME] || ""});
      } else if (action === P.Action.CANCEL) {
        handBack({action: "cancelled"});
      }
    })
    .build().setVisible(true);
}
function load() {
  gapi.load("picker", {callback: show, onerror: () => handBack({action: "failed"})});
}
</script>)";

// The script marks the answer as handed over before it navigates, so the pagehide event that
// follows does not also report "closed". Values are encoded one by one: a file named "R&D.pdf"
// travels as "R%26D.pdf" and does not split the query.
QByteArray pickerPage(const PickerPage& p) {
    // The script reads these keys by name, so renaming one means changing both places.
    const QJsonObject values{{"token", p.token}, {"key", p.key},     {"appId", p.appId},
                             {"state", p.state}, {"title", PICKER_TITLE}, {"handBack", p.handBack}};
    // No value can end the script element it stands in.
    const QByteArray json = QJsonDocument(values).toJson(QJsonDocument::Compact).replace("<", "\\u003c");
    // The order matters: the local script reads the JSON block as it runs, and it must have
    // defined load() and handBack() before the remote script's events call them.
    return page(PICKER_TITLE, PICKER_TITLE,
                QStringLiteral("Google’s file picker opens here. Choose a PDF, or close the picker to go back."),
                "<script type=\"application/json\" id=\"picker\">" + json + "</script>" + PICKER_SCRIPT +
                    "<script src=\"" + p.script.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8() +
                    "\" onload=\"load()\" onerror=\"handBack({action: 'failed'})\"></script>");
}

} // namespace wn
