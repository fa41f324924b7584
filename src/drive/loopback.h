#pragma once
// The way back from the user's browser: a listener on 127.0.0.1 only, on a free port the system picks, that
// takes the one hand-back carrying the expected `state` (a sign-in's redirect, a picked file) and then closes.
// Until then it may also serve pages of the program's own to a browser that brings the state. Anything else
// that reaches the port is refused. It gives up after its time limit.
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>

namespace wn {

class LoopbackListener : public QObject {
    Q_OBJECT
  public:
    // The browser hands back at `handBackPath` ("/" for a sign-in's redirect) and is shown `handBackPage`.
    LoopbackListener(QByteArray state, QString handBackPath, QByteArray handBackPage, int timeoutMs,
                     QObject* parent = nullptr);
    // False when no port could be opened.
    bool listen();
    // "http://127.0.0.1:{port}", no path.
    QString redirectUri() const;
    // Serves `html` at `path` to a request that carries the state, until the hand-back has come; its address,
    // with the state, is returned.
    QUrl addPage(const QString& path, QByteArray html);

  signals:
    // The hand-back's query; the listener has closed.
    void handedBack(const QUrlQuery& query);
    void timedOut();

  private:
    void serve(QTcpSocket* socket);
    void close();

    QByteArray state_;
    QString handBackPath_;
    QByteArray handBackPage_;
    QMap<QString, QByteArray> pages_; // path → page
    QTcpServer server_;
    QTimer limit_;
    bool done_ = false; // the hand-back came: anything after it is refused
};

} // namespace wn
