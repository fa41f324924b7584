/*
 * Runs a one-shot HTTP responder for a browser on the same machine. listen() has to succeed first,
 * since the addresses that redirectUri() and addPage() build contain the port it was given. Each
 * connection then goes to serve(), which reads the request line and answers with a stored page,
 * the hand-back page or a 404. The first accepted hand-back or the time limit, whichever comes
 * first, closes the listener and is reported by its signal.
 */
#include "drive/loopback.h"

#include <QTcpSocket>
#include <QUrl>

namespace wn {

static constexpr qsizetype MAX_REQUEST_BYTES = 16 * 1024;

LoopbackListener::LoopbackListener(QByteArray state, QString handBackPath, QByteArray handBackPage, int timeoutMs,
                                   QObject* parent)
    : QObject(parent), state_(std::move(state)), handBackPath_(std::move(handBackPath)),
      handBackPage_(std::move(handBackPage)) {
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

// Port 0 lets the system choose a free port. The time limit starts only once the port is open, so
// a failed call leaves no timer running.
bool LoopbackListener::listen() {
    if (!server_.listen(QHostAddress::LocalHost, 0)) return false;
    limit_.start();
    return true;
}

QString LoopbackListener::redirectUri() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

QUrl LoopbackListener::addPage(const QString& path, QByteArray html) {
    pages_.insert(path, std::move(html));
    QUrl url(redirectUri() + path);
    url.setQuery(QStringLiteral("state=") + QString::fromLatin1(state_));
    return url;
}

void LoopbackListener::close() {
    limit_.stop();
    server_.close();
}

static void answer(QTcpSocket* socket, const QByteArray& status, const QByteArray& type, const QByteArray& body) {
    // Nothing served here is kept by the browser, and its address (which carries the state) goes nowhere else.
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                  "\r\nCache-Control: no-store\r\nReferrer-Policy: origin\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // The answer is sent even when the listener goes at once: the socket lives on until it has gone out.
    socket->setParent(nullptr);
    socket->disconnectFromHost();
}

void LoopbackListener::serve(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        // A request line can arrive in pieces, so this waits for the next readyRead until a line
        // end is there. A sender that passes 16 KiB without one is cut off.
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > MAX_REQUEST_BYTES) socket->abort();
            return;
        }
        const QList<QByteArray> line = socket->readLine(MAX_REQUEST_BYTES).trimmed().split(' ');
        const QUrl target(QString::fromLatin1(line.value(1)));
        const QUrlQuery query(target);
        const QString path = target.path();
        // Closing the server does not end connections already accepted, so `done_` has to refuse
        // requests that still arrive on them.
        if (done_ || line.value(0) != "GET" || (path != handBackPath_ && !pages_.contains(path)) ||
            query.queryItemValue(QStringLiteral("state")).toLatin1() != state_) {
            answer(socket, "404 Not Found", "text/plain; charset=utf-8", "Nothing here.");
            return;
        }
        if (path != handBackPath_) {
            answer(socket, "200 OK", "text/html; charset=utf-8", pages_.value(path));
            return;
        }
        answer(socket, "200 OK", "text/html; charset=utf-8", handBackPage_);
        done_ = true;
        close();
        // The signal goes out last: the browser has its answer and the port is closed before a
        // receiver acts on the query.
        emit handedBack(query);
    });
}

} // namespace wn
