#pragma once
// The welcome card: the picture, a greeting, the name field (`welcomeName`), the credit checkbox
// (`welcomeMark`) and "Skip" (`welcomeSkip`) / "Start" (`welcomeStart`). Enter in the name field is "Start".
#include "ui/modal_shell.h"

class QCheckBox;
class QLineEdit;

namespace wn {

class WelcomeArt;

class WelcomeCard : public ModalShell {
    Q_OBJECT
  public:
    explicit WelcomeCard(QWidget* window);

    // Shows the card; the name field takes the focus once the card has settled.
    void present();

  signals:
    // `save` is false for "Skip". The name is the field's text as typed.
    void finished(bool save, const QString& name, bool credit);

  private:
    void finish(bool save);

    WelcomeArt* art_;
    QLineEdit* name_;
    QCheckBox* credit_;
};

} // namespace wn
