/*
 * Builds the marker's controls and keeps them in step with the tool. Choices go to the tool's
 * setters, the tool emits settingsChanged, and showSettings then lights what the tool holds, so
 * the settings live in the tool and not here.
 */
#include "editor/highlight_panel.h"

#include "editor/colour_palette.h"
#include "editor/highlight_tool.h"
#include "editor/mode_buttons.h"
#include "store/device_prefs.h"
#include "ui/flow_row.h"

namespace wn {

HighlightPanel::HighlightPanel(HighlightTool& tool, DevicePrefs& prefs, QWidget* parent)
    : QFrame(parent), tool_(tool) {
    setObjectName(QStringLiteral("markControls"));
    auto* flow = new FlowRow(this, 8, 4);

    modes_ = new ModeButtons(QStringLiteral("markModes"), QStringLiteral("Marking style"), this);
    modes_->add(MARK_HIGHLIGHT, QStringLiteral("Highlight"), QStringLiteral("Drag across text to highlight it"));
    modes_->add(MARK_UNDERLINE, QStringLiteral("Underline"), QStringLiteral("Drag across text to underline it"));
    connect(modes_, &ModeButtons::chosen, &tool_, &HighlightTool::setKind);
    flow->addWidget(modes_);

    // The names are paired with MARK_COLOURS by position, so reordering that list would mislabel
    // the presets.
    colours_ = new ColourPalette({{QStringLiteral("Yellow"), MARK_COLOURS[0]},
                                  {QStringLiteral("Green"), MARK_COLOURS[1]},
                                  {QStringLiteral("Blue"), MARK_COLOURS[2]},
                                  {QStringLiteral("Pink"), MARK_COLOURS[3]}},
                                 prefs, prefs::CUSTOM_MARK, this);
    colours_->setObjectName(QStringLiteral("markColours"));
    colours_->setToolTip(QStringLiteral("Marker colour"));
    colours_->setAccessibleName(QStringLiteral("Marker colour"));
    // The palette gets a function that returns the function to apply a colour; here that is always
    // the tool's setColour.
    colours_->setTarget(
        [this]() -> ColourApply { return [this](const QString& code) { tool_.setColour(code); }; });
    flow->addWidget(colours_);

    connect(&tool_, &HighlightTool::settingsChanged, this, &HighlightPanel::showSettings);
    // The tool has its settings before this panel connects, so the first state is fetched
    // directly.
    showSettings();
}

void HighlightPanel::showSettings() {
    modes_->light(tool_.settings().kind);
    colours_->setCurrent(tool_.settings().colour);
}

} // namespace wn
