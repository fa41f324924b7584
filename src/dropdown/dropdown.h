#pragma once
// The themed drop-down list. Dressing a choice control hides it (it stays in place, 1 by 1 pixel, unpainted,
// unclickable) and puts a SelectButton where it was; the control still holds the value and still raises its
// change notifications, so callers go on talking to a plain QComboBox.
#include <QString>

class QComboBox;
class QWidget;

namespace wn {

class SelectButton;

// Dresses one control. A second call on the same control does nothing; so does a call on an editable one,
// whose typing a list cannot stand in for.
void enhanceSelect(QComboBox* select);
// Dresses every choice control in `root` (nullptr: every window of the application) not yet dressed.
void enhanceSelectsIn(QWidget* root = nullptr);
// The button standing in for a dressed control, or nullptr.
SelectButton* selectButtonOf(const QComboBox* select);
// Adds a heading that the open list shows above the options added after it.
void addSelectGroup(QComboBox* select, const QString& label);

} // namespace wn
