#pragma once
// One window per data folder. A second start on the same folder hands its file (or just "show yourself") to
// the window already running and ends, so two copies never write one library.
#include <QObject>
#include <QPointer>

class QLocalServer;

namespace wn {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& dataDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when a window already runs on this data folder and took `file` (an absolute path, or empty).
    bool handOver(const QString& file) const;
    enum class Listen { Listening, AnotherWindow, Failed };
    // Becomes the window later starts hand over to. AnotherWindow: one started meanwhile and holds the folder;
    // Failed: hand-overs cannot be taken (the program still runs).
    Listen listen();
    // Stops taking hand-overs: the program is about to start its successor.
    void release();

  signals:
    // A later start asked for `file` (empty: only to be shown).
    void fileHandedOver(const QString& file);

  private:
    QString name_;
    QPointer<QLocalServer> server_;
};

} // namespace wn
