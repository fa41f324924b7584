#pragma once
// The boot screen: a layer over the whole window at the theme's background, with the mark being written in a
// 1.5-second loop and the name below. It stays invisible for its first 300 ms (a quick start never shows it)
// and is removed — taken out of the window, never merely hidden — by whichever comes first: remove(), or its
// own limit timer started with the window, so a start-up that fails can never leave the user facing a logo.
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QVariantAnimation;

namespace wn {

inline constexpr int BOOT_LIMIT_MS = 8000;
inline constexpr int BOOT_HIDDEN_MS = 300;
inline constexpr int BOOT_REMOVE_MS = 260;

class BootScreen : public QWidget {
    Q_OBJECT
  public:
    // Its own timer removes it after limitMs; it stays invisible for its first hiddenMs.
    explicit BootScreen(QWidget* window, int limitMs = BOOT_LIMIT_MS, int hiddenMs = BOOT_HIDDEN_MS);

    // Fades out and leaves the window 260 ms later; only the first call counts.
    void remove();
    // Whether it ever began to appear.
    bool wasShown() const { return shown_; }

  signals:
    void removed();

  protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void appear();
    void fade(double from, double to, int ms);

    QTimer appearTimer_, limitTimer_;
    QPointer<QVariantAnimation> fade_, loop_;
    double opacity_ = 0, phase_ = 0;
    bool shown_ = false, removing_ = false;
};

} // namespace wn
