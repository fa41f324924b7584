#include "editor/erase_panel.h"

#include "editor/eraser_tool.h"
#include "ui/flow_row.h"

#include <QPushButton>

namespace wn {

ErasePanel::ErasePanel(EraserTool& tool, QWidget* parent) : QFrame(parent), tool_(tool) {
    setObjectName(QStringLiteral("eraseControls"));
    // The two mode buttons, side by side.
    auto* flow = new FlowRow(this, 4, 4);
    const auto modeButton = [&](const QString& word, const QString& tip, EraseMode mode) {
        auto* b = new QPushButton(word, this);
        b->setProperty("role", QStringLiteral("panelButton"));
        b->setCheckable(true);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(32);
        connect(b, &QPushButton::clicked, this, [this, mode] { tool_.setMode(mode); });
        flow->addWidget(b);
        return b;
    };
    object_ = modeButton(QStringLiteral("Object"), QStringLiteral("Tap anything to remove it whole"),
                         EraseMode::Object);
    partial_ = modeButton(QStringLiteral("Partial"), QStringLiteral("Rub out only the part you drag over"),
                          EraseMode::Partial);
    setAccessibleName(QStringLiteral("Eraser mode"));
    connect(&tool_, &EraserTool::modeChanged, this, &ErasePanel::showMode);
    showMode();
}

void ErasePanel::showMode() {
    object_->setChecked(tool_.mode() == EraseMode::Object);
    partial_->setChecked(tool_.mode() == EraseMode::Partial);
}

} // namespace wn
