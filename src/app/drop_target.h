#pragma once
// Dropping files anywhere on the window: an orange veil while something is dragged over it, and on a drop
// the first file only, handed to the window.
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace wn {

// What a dropped file does, from its media type, its name and whether the workspace is showing.
struct DropDecision {
    enum Action { Image, Import, Refuse } action;
    QString refusal; // the "bad" notification of a refused file
};
DropDecision decideDrop(const QString& mime, const QString& fileName, bool workspaceShowing);

class DropVeil;

class DropTarget : public QObject {
    Q_OBJECT
  public:
    // Watches every drag over `window` and its children; `onFile` gets the first dropped local file's path.
    DropTarget(QWidget* window, std::function<void(const QString& path)> onFile);
    // The drop state: on while something is dragged over the window.
    bool isDragging() const { return dragging_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setDragging(bool on);

    QWidget* window_;
    std::function<void(const QString&)> onFile_;
    DropVeil* veil_;
    bool dragging_ = false;
    bool leavePending_ = false;
};

} // namespace wn
