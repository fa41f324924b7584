#pragma once
// The welcome card's picture (374 × 152 units): a worksheet whose three answer boxes fill in one after
// another and get a tick, then the export credit in the page's corner at its true size and, enlarged in a
// call-out, large enough to read. It answers the credit checkbox: unticked, the corner mark goes, the
// enlarged one fades to 9 % and a dashed empty box takes its place.
#include "firstrun/paper_art.h"

#include <QPointer>

class QVariantAnimation;

namespace wn {

class WelcomeArt : public ArtCanvas {
    Q_OBJECT
  public:
    explicit WelcomeArt(QWidget* parent = nullptr);

    // Plays the drawing from the start (or draws it finished under reduced motion).
    void play();
    // Whether the credit is kept; the picture follows over 0.22 s.
    void setCredit(bool on);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QPointer<QVariantAnimation> timeline_, creditAnim_;
    double time_ = 10; // seconds into the drawing; past its end until played
    double credit_ = 1;
};

} // namespace wn
