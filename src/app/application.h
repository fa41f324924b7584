#pragma once
// The window's application object. An exception that escapes an event handler is caught here, logged, and
// reported through uncaughtError (the boot screen goes, the program carries on).
#include <QApplication>

namespace wn {

class Application : public QApplication {
    Q_OBJECT
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

  signals:
    void uncaughtError(const QString& message);
};

} // namespace wn
