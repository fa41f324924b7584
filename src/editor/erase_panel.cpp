/*
 * Ties two mode buttons to the eraser tool in both directions: a choice sets the tool's mode, and
 * the tool's change signal lights the matching button, so the mode is read from the tool and no
 * copy is kept here.
 */
#include "editor/erase_panel.h"

#include "editor/eraser_tool.h"
#include "editor/mode_buttons.h"
#include "ui/flow_row.h"

namespace wn {

namespace {
// The keys under which the buttons are added, reported when chosen, looked up and lit.
const QString OBJECT = QStringLiteral("object"), PARTIAL = QStringLiteral("partial");
}

ErasePanel::ErasePanel(EraserTool& tool, QWidget* parent) : QFrame(parent), tool_(tool) {
    setObjectName(QStringLiteral("eraseControls"));
    auto* flow = new FlowRow(this, 8, 4);
    modes_ = new ModeButtons(QStringLiteral("eraseModes"), QStringLiteral("Eraser mode"), this);
    modes_->add(OBJECT, QStringLiteral("Object"), QStringLiteral("Tap anything to remove it whole"));
    modes_->add(PARTIAL, QStringLiteral("Partial"), QStringLiteral("Rub out only the part you drag over"));
    // Any key other than PARTIAL selects Object.
    connect(modes_, &ModeButtons::chosen, this,
            [this](const QString& mode) { tool_.setMode(mode == PARTIAL ? EraseMode::Partial : EraseMode::Object); });
    flow->addWidget(modes_);
    connect(&tool_, &EraserTool::modeChanged, this, &ErasePanel::showMode);
    // The signal reports only later changes, so the mode the tool already has is lit here, once
    // both buttons exist.
    showMode();
}

QAbstractButton* ErasePanel::objectMode() const {
    return modes_->button(OBJECT);
}

QAbstractButton* ErasePanel::partialMode() const {
    return modes_->button(PARTIAL);
}

void ErasePanel::showMode() {
    modes_->light(tool_.mode() == EraseMode::Partial ? PARTIAL : OBJECT);
}

} // namespace wn
