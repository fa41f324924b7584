/*
 * Paints the last picture given to setPicture(), centred on black with its proportions kept, and
 * the outline over it if there is one.
 */
#include "dialogs/camera_picture.h"

#include <QPainter>

namespace wn {

static const QColor OUTLINE_GREEN(0x30, 0xd1, 0x58);

CameraPicture::CameraPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cameraPicture"));
    // Qt no longer clears the background, so paintEvent() has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CameraPicture::setPicture(const QImage& picture, const std::optional<Quad>& outline) {
    picture_ = picture;
    outline_ = outline;
    update();
}

QSize CameraPicture::sizeHint() const {
    return picture_.isNull() ? QSize(640, 480) : picture_.size().scaled(640, 480, Qt::KeepAspectRatio);
}

void CameraPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (picture_.isNull()) return;
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRectF box(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(box, picture_);
    if (!outline_) return;
    // One scale serves both axes because the proportions are kept. A 1920 × 1080 frame in a 640 ×
    // 480 widget is drawn 640 × 360 from y = 60, at scale 1/3; corner (960, 540) lands on (320,
    // 240), and the pen, 1.33 wide by scale, is raised to 1.5.
    const double scale = box.width() / picture_.width();
    QPolygonF line;
    for (const QPointF& c : outline_->corners) line << box.topLeft() + c * scale;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(OUTLINE_GREEN, std::max(1.5, 4 * scale), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(line);
}

} // namespace wn
