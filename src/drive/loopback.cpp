#include "drive/loopback.h"

#include <QTcpSocket>
#include <QUrl>

namespace wn {

static constexpr qsizetype MAX_REQUEST_BYTES = 16 * 1024;

LoopbackListener::LoopbackListener(QByteArray state, int timeoutMs, QObject* parent)
    : QObject(parent), state_(std::move(state)) {
    limit_.setSingleShot(true);
    limit_.setInterval(timeoutMs);
    connect(&limit_, &QTimer::timeout, this, [this] {
        close();
        emit timedOut();
    });
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
    });
}

bool LoopbackListener::listen() {
    if (!server_.listen(QHostAddress::LocalHost, 0)) return false;
    limit_.start();
    return true;
}

QString LoopbackListener::redirectUri() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void LoopbackListener::close() {
    limit_.stop();
    server_.close();
}

static void answer(QTcpSocket* socket, int status, const QByteArray& reason, const QString& text) {
    const QByteArray page = "<!doctype html><meta charset=\"utf-8\"><title>Wispel Notes</title>"
                            "<p style=\"font:16px sans-serif;margin:3em\">" +
                            text.toHtmlEscaped().toUtf8() + "</p>";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                  "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(page.size()) + "\r\n\r\n" + page);
    socket->disconnectFromHost();
}

void LoopbackListener::serve(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > MAX_REQUEST_BYTES) socket->abort();
            return;
        }
        const QList<QByteArray> line = socket->readLine(MAX_REQUEST_BYTES).trimmed().split(' ');
        const QUrl target(QString::fromLatin1(line.value(1)));
        const QUrlQuery query(target);
        if (done_ || line.value(0) != "GET" || target.path() != QLatin1String("/") ||
            query.queryItemValue(QStringLiteral("state")).toLatin1() != state_) {
            answer(socket, 404, "Not Found", QStringLiteral("Nothing here."));
            return;
        }
        answer(socket, 200, "OK", QStringLiteral("You can close this tab and go back to Wispel Notes."));
        done_ = true;
        close();
        emit redirected(query);
    });
}

} // namespace wn
