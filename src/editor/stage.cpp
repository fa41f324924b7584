#include "editor/stage.h"

#include "editor/sheet.h"
#include "ui/appearance.h"

#include <QMouseEvent>
#include <QPainter>

namespace wn {

Overlay::Overlay(QWidget* stage) : QWidget(stage) {
    setObjectName(QStringLiteral("layer"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void Overlay::setAreas(const QHash<int, QVector<AnswerArea>>& areasInPixels, const SheetLayout& layout) {
    areas_ = areasInPixels;
    layout_ = layout;
    update();
}

void Overlay::setAreasShown(bool shown) {
    areasShown_ = shown;
    update();
}

void Overlay::paintEvent(QPaintEvent*) {
    if (!areasShown_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent(paletteInForce().accent);
    for (auto it = areas_.cbegin(); it != areas_.cend(); ++it) {
        if (it.key() >= layout_.boxes.size() || !layout_.boxes[it.key()].shown) continue;
        const SheetBox& box = layout_.boxes[it.key()];
        for (const AnswerArea& a : it.value()) {
            // "auto": a solid outline on a faint fill; "suggested": dashed, no fill. "ignored" is not shown.
            // Drawn a little outside the printed box, so the outline shows beside the print.
            const QRectF r = QRectF(box.left + a.x, box.top + a.y, a.w, a.h).adjusted(-2.5, -2.5, 2.5, 2.5);
            if (a.tier == QLatin1String("auto")) {
                QColor fill = accent;
                fill.setAlphaF(0.07f);
                p.setBrush(fill);
                p.setPen(QPen(accent, 1.2));
            } else if (a.tier == QLatin1String("suggested")) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(accent, 1, Qt::DashLine));
            } else {
                continue;
            }
            p.drawRoundedRect(r, 3, 3);
        }
    }
}

void Overlay::mousePressEvent(QMouseEvent* event) {
    if (handler_ && event->button() == Qt::LeftButton) handler_->press(event->position());
}

void Overlay::mouseMoveEvent(QMouseEvent* event) {
    if (handler_ && (event->buttons() & Qt::LeftButton)) handler_->drag(event->position());
}

void Overlay::mouseReleaseEvent(QMouseEvent* event) {
    if (handler_ && event->button() == Qt::LeftButton) handler_->release(event->position());
}

Stage::Stage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stage"));
    overlay_ = new Overlay(this);
    preview_ = new QWidget(this);
    preview_->setObjectName(QStringLiteral("drawLayer"));
    preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
    preview_->setAttribute(Qt::WA_TranslucentBackground);
}

void Stage::clear() {
    qDeleteAll(sheets_);
    sheets_.clear();
    setFixedSize(0, 0);
}

void Stage::build(const SheetLayout& layout) {
    clear();
    for (const SheetBox& box : layout.boxes) {
        auto* sheet = new Sheet(box.index + 1, this);
        sheet->setGeometry(box.left, box.top, box.width, box.height);
        sheet->setVisible(box.shown);
        sheets_.append(sheet);
    }
    setFixedSize(layout.stage);
    overlay_->raise();
    preview_->raise();
}

void Stage::resizeEvent(QResizeEvent*) {
    overlay_->setGeometry(rect());
    preview_->setGeometry(rect());
}

} // namespace wn
