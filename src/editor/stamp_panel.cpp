/*
 * Builds the row of stamp settings and answers what wording and colour are chosen now. Nothing is
 * stored apart from the two controls: wording and colour read them at each call. The constructor
 * fills the wordings with the presets, and fillStampChoices can swap them later.
 */
#include "editor/stamp_panel.h"

#include "editor/colour_palette.h"
#include "model/catalogues.h"
#include "ui/flow_row.h"

#include <QComboBox>

namespace wn {

StampPanel::StampPanel(DevicePrefs& prefs, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("stampControls"));
    auto* flow = new FlowRow(this, 8, 4);
    wordings_ = new QComboBox(this);
    wordings_->setObjectName(QStringLiteral("stampText"));
    wordings_->setAccessibleName(QStringLiteral("Stamp wording"));
    wordings_->setToolTip(QStringLiteral("Stamp wording"));
    // Without focus, choosing a wording does not take the keyboard from whatever is being used on
    // the page.
    wordings_->setFocusPolicy(Qt::NoFocus);
    wordings_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    wordings_->setMinimumWidth(170);
    flow->addWidget(wordings_);
    // Stamps have no colours of the user's own.
    colours_ = new ColourPalette({{QStringLiteral("Red"), QStringLiteral("#d1352a")},
                                  {QStringLiteral("Green"), QStringLiteral("#248a3d")},
                                  {QStringLiteral("Blue"), QStringLiteral("#2563a8")}},
                                 prefs, {}, this);
    colours_->setObjectName(QStringLiteral("stampColours"));
    colours_->setAccessibleName(QStringLiteral("Stamp colour"));
    colours_->setToolTip(QStringLiteral("Stamp colour"));
    colours_->setCurrent(QStringLiteral("#d1352a"));
    flow->addWidget(colours_);
    fillStampChoices(STAMP_PRESETS());
}

void StampPanel::fillStampChoices(const QStringList& phrases) {
    const QString current = wording();
    // Clearing and refilling would otherwise signal passing changes of wording. Listeners hear
    // nothing of the final choice either, so a caller that needs it must read wording afterwards.
    const QSignalBlocker quiet(wordings_);
    wordings_->clear();
    wordings_->addItems(phrases);
    const int keep = phrases.indexOf(current);
    wordings_->setCurrentIndex(keep >= 0 ? keep : (phrases.isEmpty() ? -1 : 0));
}

QString StampPanel::wording() const {
    return wordings_->currentText();
}

QString StampPanel::colour() const {
    return colours_->current();
}

} // namespace wn
