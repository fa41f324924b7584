#pragma once
// The card at the top right that offers a new version waiting beside the program: "Update" or "Later".
// While it shows, the notifications move down below it.
#include <QFrame>

class QPushButton;

namespace wn {

class ToastStack;

class UpdateBanner : public QFrame {
    Q_OBJECT
  public:
    // Floats over `window`, following its size; `toasts` make room for it.
    UpdateBanner(QWidget* window, ToastStack* toasts);

    // Shows the banner, unless it already shows.
    void offer();
    QPushButton* updateButton() const { return update_; }
    QPushButton* laterButton() const { return later_; }

  signals:
    void updateChosen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void dismiss();
    void place();

    ToastStack* toasts_;
    QPushButton* update_;
    QPushButton* later_;
};

} // namespace wn
