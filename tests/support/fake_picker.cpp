// The fake's stand-in for Google's file picker: the script a picker page loads, which shows the user's PDFs and
// hands the page's callback the one chosen, and the choice itself, which grants the program that file. A
// choice is taken only with a token the fake issued, the picker's key and the application id of the program
// that signed in, as Google's picker takes it.
#include "fake_google.h"

#include <QJsonArray>
#include <QJsonDocument>

// Enough of Google's picker interface for the program's page, run in a real browser against this fake.
static const char* const STAND_IN = R"(
(() => {
  const base = new URL(document.currentScript.src).origin;
  // Every view setting is taken and has no effect.
  class DocsView { constructor() { const view = new Proxy(this, {get: () => () => view}); return view; } }
  class PickerBuilder {
    setOAuthToken(t) { this.token = t; return this; }
    setDeveloperKey(k) { this.key = k; return this; }
    setAppId(a) { this.appId = a; return this; }
    setTitle(t) { this.title = t; return this; }
    setCallback(c) { this.callback = c; return this; }
    addView() { return this; }
    build() { return {setVisible: () => show(this)}; }
  }
  async function show(b) {
    const q = new URLSearchParams({oauth_token: b.token, developerKey: b.key, appId: b.appId});
    const files = await (await fetch(base + "/picker/files?" + q)).json();
    const box = document.body.appendChild(document.createElement("div"));
    box.append(b.title);
    for (const f of files.docs) {
      const pick = box.appendChild(document.createElement("button"));
      pick.textContent = f.name;
      pick.onclick = async () => b.callback(await (await fetch(base + "/picker/choose?" + q + "&id=" + f.id)).json());
    }
    const cancel = box.appendChild(document.createElement("button"));
    cancel.textContent = "Cancel";
    cancel.onclick = () => b.callback({action: "cancel"});
  }
  window.gapi = {load: (name, c) => c.callback()};
  window.google = {picker: {PickerBuilder, DocsView, ViewId: {DOCS: "all"},
    Action: {PICKED: "picked", CANCEL: "cancel"}, Response: {ACTION: "action", DOCUMENTS: "docs"},
    Document: {ID: "id", NAME: "name"}}};
})();
)";

static HttpResponse fromPicker(int status, const QJsonObject& o) {
    return {status, "application/json", QJsonDocument(o).toJson(QJsonDocument::Compact),
            {{"Access-Control-Allow-Origin", "*"}}, false};
}

HttpResponse FakeGoogle::picker(const HttpRequest& r) {
    if (r.path == QLatin1String("/picker/api.js")) return {200, "text/javascript", STAND_IN, {}, false};
    const auto value = [&](const char* key) { return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    if (!tokens_.contains(value("oauth_token")) || value("developerKey") != pickerKey ||
        value("appId") != signedInClient_.section(QLatin1Char('-'), 0, 0))
        return fromPicker(403, {{"error", "The picker was not shown with this program's token, key and application id."}});
    if (r.path == QLatin1String("/picker/files")) { // every PDF the user has, whether the program may see it or not
        QJsonArray docs;
        for (const FakeDriveFile& f : files_)
            if (f.mimeType == QLatin1String("application/pdf")) docs.append(QJsonObject{{"id", f.id}, {"name", f.name}});
        return fromPicker(200, {{"docs", docs}});
    }
    if (r.path == QLatin1String("/picker/choose") && files_.contains(value("id"))) {
        FakeDriveFile& f = files_[value("id")];
        f.appAccess = true;
        return fromPicker(200, {{"action", "picked"}, {"docs", QJsonArray{QJsonObject{{"id", f.id}, {"name", f.name}}}}});
    }
    return fromPicker(404, {{"error", "No such file."}});
}
