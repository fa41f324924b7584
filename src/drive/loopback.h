#pragma once
// The sign-in's way back from the browser: a listener on 127.0.0.1 only, on a free port the system picks,
// that takes the one redirect carrying the expected `state` and then closes. Anything else that reaches the
// port is answered and ignored. It gives up after its time limit.
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>

namespace wn {

class LoopbackListener : public QObject {
    Q_OBJECT
  public:
    LoopbackListener(QByteArray state, int timeoutMs, QObject* parent = nullptr);
    // False when no port could be opened.
    bool listen();
    // "http://127.0.0.1:{port}", no path.
    QString redirectUri() const;

  signals:
    // The redirect's query; the listener has closed.
    void redirected(const QUrlQuery& query);
    void timedOut();

  private:
    void serve(QTcpSocket* socket);
    void close();

    QByteArray state_;
    QTcpServer server_;
    QTimer limit_;
    bool done_ = false; // the redirect came: anything after it is ignored
};

} // namespace wn
