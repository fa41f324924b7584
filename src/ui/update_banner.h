#pragma once
// The card at the top right that offers a new version waiting beside the program: it names the version, shows
// its release notes on request, and offers "Update" or "Later". While it shows, the notifications move down
// below it.
#include <QFrame>
#include <QPointer>

class QMessageBox;
class QPushButton;

namespace wn {

class ToastStack;

// A version waiting to be installed: its number, the number of the one running, and its release notes.
struct UpdateOffer {
    QString version;
    QString running;
    QString notes;
};

class UpdateBanner : public QFrame {
    Q_OBJECT
  public:
    // Floats over `window`, following its size; `toasts` make room for it.
    UpdateBanner(QWidget* window, ToastStack* toasts);

    // Shows the banner for `offer`, unless it already shows.
    void offer(const UpdateOffer& offer);
    QPushButton* notesButton() const { return notes_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* laterButton() const { return later_; }

  signals:
    void updateChosen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showNotes();
    void chooseUpdate();
    void dismiss();
    void place();

    ToastStack* toasts_;
    UpdateOffer offer_;
    QPushButton* notes_;
    QPushButton* update_;
    QPushButton* later_;
    QPointer<QMessageBox> notesBox_;
};

} // namespace wn
