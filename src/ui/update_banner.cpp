#include "ui/update_banner.h"

#include "ui/overlay.h"
#include "ui/toast_stack.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wn {

namespace {
constexpr int RIGHT = 16, TOP = 114, MAX_WIDTH = 320;
constexpr int TOASTS_TOP = 114, TOASTS_BELOW_BANNER = 224;
} // namespace

UpdateBanner::UpdateBanner(QWidget* window, ToastStack* toasts) : QFrame(window), toasts_(toasts) {
    setObjectName(QStringLiteral("updateBanner"));
    setProperty("role", QStringLiteral("updateBanner"));
    setAccessibleName(QStringLiteral("Update"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);
    QLabel* text = makeLabel(QStringLiteral("updateText"), QStringLiteral("A new version of Wispel Notes is ready."), {}, this);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    later_ = makeButton(QStringLiteral("updateLater"), QStringLiteral("Later"), {}, this);
    update_ = makeButton(QStringLiteral("updateNow"), QStringLiteral("Update"), QStringLiteral("primary"), this);
    buttons->addWidget(later_);
    buttons->addWidget(update_);
    column->addLayout(buttons);
    connect(later_, &QPushButton::clicked, this, &UpdateBanner::dismiss);
    connect(update_, &QPushButton::clicked, this, [this] {
        dismiss();
        emit updateChosen();
    });
    window->installEventFilter(this);
    hide();
}

void UpdateBanner::offer() {
    if (isVisible()) return;
    place();
    show();
    raiseOverlay(this);
    toasts_->setTopOffset(TOASTS_BELOW_BANNER);
}

void UpdateBanner::dismiss() {
    hide();
    toasts_->setTopOffset(TOASTS_TOP);
}

void UpdateBanner::place() {
    const QWidget* window = parentWidget();
    const int width = std::min(MAX_WIDTH, int(window->width() * 0.88));
    const int height = layout()->heightForWidth(width);
    setGeometry(window->width() - RIGHT - width, TOP, width, height > 0 ? height : sizeHint().height());
}

bool UpdateBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, event);
}

} // namespace wn
