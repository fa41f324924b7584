#pragma once
// The camera view's picture: the live frame (or the page under review) fitted in its box, with the page's
// outline drawn over the live frame as a closed green line 4 frame pixels wide.
#include "scan/quad.h"

#include <QImage>
#include <QWidget>
#include <optional>

namespace wn {

class CameraPicture : public QWidget {
    Q_OBJECT
  public:
    explicit CameraPicture(QWidget* parent = nullptr);
    void setPicture(const QImage& picture, const std::optional<Quad>& outline);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage picture_;
    std::optional<Quad> outline_;
};

} // namespace wn
