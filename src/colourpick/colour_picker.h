#pragma once
// The colour picker: a small panel ("Choose a colour") floating beside the swatch that opened it, with the
// shade square, the hue slider, the colour code, the recent colours and "Cancel" / "Use". Moving about inside
// it never counts as choosing; only a commit calls the on-pick action, once. At most one is open.
#include "colourpick/colour_code.h"

#include <QFrame>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace wn {

class HueSlider;
class ShadeSquare;

using ColourPicked = std::function<void(const QString& code)>;

inline constexpr int PICKER_WIDTH = 236;

class ColourPicker : public QFrame {
    Q_OBJECT
  public:
    ColourPicker(const QString& start, ColourPicked onPick, QWidget* anchor, QWidget* window);
    ~ColourPicker() override;

    QString currentCode() const { return hexFromHsv(hsv_); }
    ShadeSquare* shade() const { return shade_; }
    HueSlider* hue() const { return hue_; }
    QLineEdit* codeField() const { return code_; }
    QList<QAbstractButton*> recentSwatches() const { return swatches_; }

    // Commits `code`: normalised, recorded as the newest recent colour, the picker closed, then the on-pick
    // action called. A code that is not a colour commits nothing.
    void commit(const QString& code);
    // Closes without choosing.
    void cancel();
    // Beside the anchor, wholly inside the window.
    void place();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildRecentRow();
    // The one routine that shows h, s and v everywhere; the code box is left alone while being typed in.
    void redraw(bool typing = false);
    void typed(const QString& text);
    void markCode(bool invalid);
    void close();

    Hsv hsv_;
    ColourPicked onPick_;
    QPointer<QWidget> anchor_;
    ShadeSquare* shade_;
    HueSlider* hue_;
    QWidget* chip_;
    QLineEdit* code_;
    QList<QAbstractButton*> swatches_;
    bool closed_ = false;
};

// Opens the picker at `start` (black when it is not a colour) beside `anchor` (nullptr: the window's centre),
// closing any open picker first. Returns the picker, or nullptr when there is no window to show it in.
ColourPicker* pickColour(const QString& start, ColourPicked onPick, QWidget* anchor = nullptr);
// Closes the open picker, if any, without picking.
void closeColourPicker();
// The open picker, or nullptr.
ColourPicker* openColourPicker();

} // namespace wn
