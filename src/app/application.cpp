/*
 * Wraps Qt's event delivery so that an exception thrown by a handler becomes a log line and a
 * signal, and the event counts as not handled.
 */
#include "app/application.h"

namespace wn {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("unknown error");
    }
    qWarning("[Wispel Notes] uncaught error: %s", qPrintable(message));
    emit uncaughtError(message);
    return false;
}

} // namespace wn
