#pragma once
// The update check run once at start, in the background: a version already waiting is offered again; then
// the release description is read, and a newer version's package is downloaded, its signature checked, and
// unpacked beside the program to wait for the user's word. Anything that fails is only logged: a package that
// fails its check is deleted and never run.
#include "update/release.h"
#include "update/update_config.h"

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

namespace wn {

class UpdateCheck : public QObject {
    Q_OBJECT
  public:
    UpdateCheck(UpdateConfig config, QNetworkAccessManager& network, QObject* parent = nullptr);
    ~UpdateCheck() override;

    const UpdateConfig& config() const { return config_; }
    void start();
    // The version waiting to be installed, once `ready` has said so.
    const QString& readyVersion() const { return ready_; }
    // Puts the waiting version in place of this one; empty on success, else why.
    QString install();

  signals:
    // A newer version is unpacked and waiting.
    void ready(const QString& version);
    // The check is over, whatever came of it.
    void ended();

  private:
    void fetchPackage(const Release& release);
    void fail(const QString& why);
    QNetworkReply* get(const QUrl& url);

    UpdateConfig config_;
    QNetworkAccessManager& network_;
    QPointer<QNetworkReply> reply_;
    bool staging_ = false;
    QString ready_;
};

} // namespace wn
