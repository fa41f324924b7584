#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests, never the internet: each request is answered by the test's
// handler, on the test's own thread, and the connection is closed after the answer. A handler can also leave a
// request unanswered, to play a server that hangs.
#include <QMap>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

struct HttpRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers = {}; // more headers, such as Location
    bool hang = false; // never answer
};

class LocalHttpServer : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    explicit LocalHttpServer(Handler handler, QObject* parent = nullptr);

    // The address of `path` on this server.
    QUrl url(const QString& path = QStringLiteral("/")) const;
    // Stops listening and drops open connections; the port then refuses.
    void stop();
    const QList<HttpRequest>& requests() const { return requests_; }

  private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    Handler handler_;
    QList<HttpRequest> requests_;
    quint16 port_ = 0;
};
