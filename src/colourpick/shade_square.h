#pragma once
// The picker's shade square: the current hue at full strength, whitening to the left and darkening
// downwards, so saturation grows to the right and brightness upward. A keyboard-focusable slider ("Shade")
// that reports round(brightness × 100) and speaks the colour code.
#include <QWidget>

namespace wn {

class ShadeSquare : public QWidget {
    Q_OBJECT
  public:
    static constexpr double STEP = 0.02, BIG_STEP = 0.1;

    explicit ShadeSquare(QWidget* parent = nullptr);
    void setColour(double hue, double saturation, double value, const QString& code);
    double saturation() const { return s_; }
    double value() const { return v_; }
    QString code() const { return code_; }

  signals:
    // The student moved the marker (pointer or keys).
    void shadeMoved(double saturation, double value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void moveTo(const QPointF& position);
    void nudge(double ds, double dv);

    double h_ = 0, s_ = 0, v_ = 0;
    QString code_ = QStringLiteral("#000000");
};

} // namespace wn
