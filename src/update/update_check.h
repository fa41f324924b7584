#pragma once
// The update check run once at start, in the background: a version already waiting is offered again; then
// the release description is read, and a newer version's package is downloaded, its signature checked, and
// unpacked beside the program to wait for the user's word. Anything that fails is only logged: a package that
// fails its check is deleted and never run.
#include "update/release.h"
#include "update/update_config.h"

#include <QFuture>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

namespace wn {

class UpdateCheck : public QObject {
    Q_OBJECT
  public:
    UpdateCheck(UpdateConfig config, QNetworkAccessManager& network, QObject* parent = nullptr);
    // Waits for an install under way: the program folder is never left half replaced.
    ~UpdateCheck() override;

    const UpdateConfig& config() const { return config_; }
    void start();
    // The version waiting to be installed, once `ready` has said so, and its release notes.
    const QString& readyVersion() const { return ready_; }
    const QString& readyNotes() const { return readyNotes_; }
    // Starts putting the waiting version in place of this one, away from the interface; `installed` tells
    // how it went. Asking again while it runs does nothing.
    void install();

  signals:
    // A newer version is unpacked and waiting.
    void ready(const QString& version);
    // The check is over, whatever came of it.
    void ended();
    // The install asked for is over: `error` is empty when the new version is in place, else says why not.
    void installed(const QString& error);

  private:
    void fetchPackage(const Release& release);
    void offer(const QString& version, const QString& notes);
    void fail(const QString& why);
    QNetworkReply* get(const QUrl& url);

    UpdateConfig config_;
    QNetworkAccessManager& network_;
    QPointer<QNetworkReply> reply_;
    bool staging_ = false;
    QFuture<QString> installing_;
    QString ready_;
    QString readyNotes_;
};

} // namespace wn
