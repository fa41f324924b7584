#pragma once
// The tutorial's pictures (374 × 152 units), one per step, always of paper and never of the live interface:
// a PDF beside a photographed page; a page whose blanks are outlined with a caret waiting and the Tab key;
// a pen stroke, a highlight and a voice note; the untouched original beside the new PDF.
#include "firstrun/paper_art.h"

#include <QPointer>

class QVariantAnimation;

namespace wn {

class TutorialScene : public ArtCanvas {
    Q_OBJECT
  public:
    explicit TutorialScene(QWidget* parent = nullptr);

    // Shows the scene of `step` (0–3), fading and rising 4 pixels into place over 0.3 s.
    void showStep(int step);
    int step() const { return step_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int step_ = 0;
    double enter_ = 1;
    QPointer<QVariantAnimation> anim_;
};

} // namespace wn
