#pragma once
// A card centred over the window on a black veil at 50 % opacity: the veil fades in over 0.28 s and the card
// rises into place over 0.42 s. The card is at most 430 pixels wide and 92 % of the window's height, and
// scrolls inside when its content is taller. Presses on the veil go nowhere, so the views behind wait.
#include <QPointer>
#include <QWidget>

class QFrame;
class QVBoxLayout;
class QVariantAnimation;

namespace wn {

class ModalCard : public QWidget {
    Q_OBJECT
  public:
    ModalCard(const QString& id, QWidget* window);

    QVBoxLayout* body() const { return body_; }
    QFrame* card() const { return card_; }
    void open();
    void close();
    bool isOpen() const { return !isHidden(); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRect cardGeometry() const;
    void place(double rise);

    QFrame* card_;
    QWidget* content_;
    QVBoxLayout* body_;
    QPointer<QVariantAnimation> veilAnim_, riseAnim_;
    double veil_ = 0.5;
};

} // namespace wn
