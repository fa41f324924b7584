/*
 * Collects the bytes of each connection until a whole request is there, parses it, calls the
 * handler and writes its response. It all runs on signals, so the owning thread's event loop must
 * be running for anything to be answered.
 */
#include "local_http.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {
    // Port 0 lets the system pick a free one, so the number can be read only after listen.
    server_.listen(QHostAddress::LocalHost, 0);
    port_ = server_.serverPort();
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // stop() finds the sockets as children of this object; left under server_, they would
            // be missed.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

// This also ends requests left hanging, whose clients would otherwise wait for their own timeout.
void LocalHttpServer::stop() {
    server_.close();
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) socket->abort();
}

static const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    default: return status >= 500 ? "Server Error" : "Status";
    }
}

// Runs on each arrival of data, which may bring only part of a request, so the bytes so far are
// kept on the socket.
void LocalHttpServer::serve(QTcpSocket* socket) {
    QByteArray buffered = socket->property("buffered").toByteArray() + socket->readAll();
    socket->setProperty("buffered", buffered);
    const qsizetype headEnd = buffered.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QList<QByteArray> lines = buffered.left(headEnd).split('\n');
    HttpRequest request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QUrl target(QString::fromLatin1(first.value(1)));
    request.path = target.path();
    // Left encoded so that a %26 inside a value does not split it; handlers decode each value
    // themselves.
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    // With the head ending at 100 and a length of 50, 154 bytes are needed. A missing length
    // counts as 0.
    if (buffered.size() < headEnd + 4 + length) return;
    request.body = buffered.mid(headEnd + 4, length);
    socket->setProperty("buffered", QByteArray());
    // Recorded before the handler runs, so requests that hang are listed too.
    requests_.append(request);
    const HttpResponse response = handler_(request);
    if (response.hang) return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    out += response.body;
    socket->write(out);
    // Closes only once the pending bytes are written.
    socket->disconnectFromHost();
}
