#pragma once
// The notification stack at the top right of the window, through which every part of the program tells the
// user something: `toast` for a message, `progressToast` for a job that settles into its result in place.
#include "ui/toast.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace wn {

inline constexpr int TOAST_MS = 3800; // how long a notification stays
inline constexpr int MAX_TOASTS = 3;  // notifications on screen at once
inline constexpr int TOAST_FADE_MS =
    220; // a dismissed notification is removed this long after it starts fading

class ToastStack;

// The handle of a job's notification. Copies share one job; the first of done, fail and close settles it
// and later calls do nothing.
class ProgressToast {
  public:
    ProgressToast() = default;
    // Rewrites the notification in place with the result, or shows the result afresh when the notification
    // has meanwhile left the stack.
    void done(const QString& message, const QString& kind = QStringLiteral("ok"));
    void fail(const QString& message);
    // Removes the notification without a result.
    void close();
    Toast* toast() const;

  private:
    friend class ToastStack;
    struct Job {
        QPointer<ToastStack> stack;
        QPointer<Toast> toast;
        bool settled = false;
    };
    std::shared_ptr<Job> job_;
};

class ToastStack : public QWidget {
    Q_OBJECT
  public:
    // Floats over `window`, following its size.
    explicit ToastStack(QWidget* window);

    // Shows a notification of kind "ok", "bad", "warn", "info" or "busy" (anything else is "info"), or counts
    // up an identical one already showing. Returns the notification.
    Toast* toast(const QString& message, const QString& kind = QStringLiteral("info"));
    ProgressToast progressToast(const QString& message);

    // Top to bottom, oldest first; leaving notifications included until they are removed.
    QList<Toast*> toasts() const { return toasts_; }
    // Distance from the window's top: 114, or 224 while the update banner shows.
    void setTopOffset(int px);
    // How long a notification stays; TOAST_MS unless a test shortens it.
    void setDuration(int ms) { durationMs_ = ms; }

    // Fades a notification out and removes it; `forced` removes it at once.
    void dismiss(Toast* toast, bool forced = false);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class ProgressToast;
    void settle(ProgressToast::Job& job, const QString& message, const QString& kind);
    Toast* add(const QString& message, const QString& kind);
    void remove(Toast* toast);
    void relayout();

    QList<Toast*> toasts_;
    int topOffset_ = 114;
    int durationMs_ = TOAST_MS;
};

} // namespace wn
