#pragma once
// The four-step tutorial: a picture per step, "Step {n} of 4" (`tutCount`), the title (`tutTitle`), the body
// (`tutBody`), progress dots, and "Skip" (`tutSkip`), "Back" (`tutBack`), "Next" (`tutNext`). While it is
// open the Right and Left arrows and Escape are its own wherever the focus is.
#include "ui/modal_shell.h"

#include <QVector>

class QLabel;
class QPushButton;

namespace wn {

class TutorialScene;
class ProgressDots;

struct TutorialStep {
    QString title;
    QString body;
};
const QVector<TutorialStep>& TUTORIAL_STEPS();

class TutorialCard : public ModalShell {
    Q_OBJECT
  public:
    explicit TutorialCard(QWidget* window);

    // Opens at the first step; "Next" takes the focus once the card has settled, so Enter moves on.
    void present();
    int step() const { return step_; }
    void next();
    void back();
    void finish();

  signals:
    void finished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void drawStep(int step);

    int step_ = 0;
    TutorialScene* scene_;
    QLabel *count_, *title_, *body_;
    ProgressDots* dots_;
    QPushButton *skip_, *back_, *next_;
};

} // namespace wn
