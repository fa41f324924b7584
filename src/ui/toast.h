#pragma once
// One notification card: an icon for its kind, the text, a "×n" badge once it has counted up, and a coloured
// left edge. It paints itself (so it can fade, slide and pulse as one piece); ToastStack decides its life.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace wn {

class Toast : public QWidget {
    Q_OBJECT
  public:
    Toast(const QString& text, const QString& kind, QWidget* parent);

    QString text() const { return text_; }
    QString kind() const { return kind_; }
    int count() const { return count_; }
    // "×" and the count once it has counted up, else empty.
    QString badgeText() const;
    bool isSticky() const { return sticky_; }
    bool isLeaving() const { return leaving_; }
    // Milliseconds until it dismisses itself; -1 while it has no timer.
    int remainingMs() const { return timer_.isActive() ? timer_.remainingTime() : -1; }

    // The widget's size (card plus shadow margin) when the card may be at most `maxCardWidth` wide.
    QSize sizeFor(int maxCardWidth) const;
    // Horizontal offset of the card while it slides.
    double slide() const { return slide_; }

    static constexpr int SHADOW = 8; // transparent margin around the card for its shadow

  signals:
    void clicked();
    void expired();
    void animated(); // position or size changed while animating

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

  private:
    friend class ToastStack;
    void setContent(const QString& text, const QString& kind);
    void setCount(int count);
    void setSticky(bool sticky);
    void restartTimer(int ms);
    void enter();
    void leave();
    void pulse();
    void updateSpinner();
    QVariantAnimation* animate(int ms, std::function<void(double)> step);
    QFont textFont() const;

    QString text_, kind_;
    int count_ = 1;
    bool sticky_ = false, leaving_ = false;
    QTimer timer_;
    double slide_ = 0, opacity_ = 1, scale_ = 1, spin_ = 0;
    QPointer<QVariantAnimation> spinner_;
};

} // namespace wn
