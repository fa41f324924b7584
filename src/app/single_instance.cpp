#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace wn {

// A window still starting answers once its event loop runs.
static constexpr int HAND_OVER_MS = 10000;

SingleInstance::SingleInstance(const QString& dataDir, QObject* parent) : QObject(parent) {
    const QString canonical = QDir(dataDir).canonicalPath().isEmpty() ? QDir(dataDir).absolutePath()
                                                                       : QDir(dataDir).canonicalPath();
    // In this user's runtime folder (readable by this user only), never in the shared temporary folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    name_ = QDir(runtime).filePath(
        QStringLiteral("wispel-notes-") +
        QString::fromLatin1(QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24)));
}

SingleInstance::~SingleInstance() {
    release();
}

bool SingleInstance::handOver(const QString& file) const {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(HAND_OVER_MS)) return false;
    socket.write(file.toUtf8() + '\n');
    socket.flush();
    // The running window answers once it has the request.
    const bool taken = socket.waitForReadyRead(HAND_OVER_MS) && socket.readAll().startsWith("ok");
    socket.disconnectFromServer();
    return taken;
}

SingleInstance::Listen SingleInstance::listen() {
    auto* server = new QLocalServer(this);
    if (!server->listen(name_)) {
        if (server->serverError() == QAbstractSocket::AddressInUseError) {
            QLocalSocket probe;
            probe.connectToServer(name_);
            if (probe.waitForConnected(HAND_OVER_MS)) {
                delete server;
                return Listen::AnotherWindow; // it started meanwhile: hand over to it
            }
            QLocalServer::removeServer(name_); // left behind by a window that ended without closing it
        }
        if (!server->listen(name_)) {
            qWarning("[Wispel Notes] later starts cannot hand over to this window: %s", qPrintable(server->errorString()));
            delete server;
            return Listen::Failed;
        }
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) return;
                const QString file = QString::fromUtf8(socket->readLine()).chopped(1);
                socket->write("ok\n");
                socket->flush();
                emit fileHandedOver(file);
            });
        }
    });
    server_ = server;
    return Listen::Listening;
}

void SingleInstance::release() {
    if (server_) server_->close();
    delete server_;
}

} // namespace wn
