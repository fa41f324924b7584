/*
 * Keeps value and button pairs that add() fills, and light() walks the whole list, so lighting one
 * value unlights the others. A press lights its button first and then emits chosen, while a call
 * to light() from elsewhere changes the look without emitting.
 */
#include "editor/mode_buttons.h"

#include "ui/flow_row.h"

#include <QPushButton>

namespace wn {

namespace {
constexpr int BUTTON_HEIGHT = 32;
}

ModeButtons::ModeButtons(const QString& name, const QString& label, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAccessibleName(label);
    new FlowRow(this, 4, 4);
}

QAbstractButton* ModeButtons::add(const QString& value, const QString& word, const QString& tip,
                                  const QIcon& icon) {
    auto* b = new QPushButton(icon, word, this);
    b->setProperty("role", QStringLiteral("panelButton"));
    b->setCheckable(true);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedHeight(BUTTON_HEIGHT);
    connect(b, &QPushButton::pressed, this, [this, value] {
        light(value);
        emit chosen(value);
    });
    // A press lit it; a click must not toggle it off again.
    connect(b, &QPushButton::clicked, this, [this, value] { light(value); });
    layout()->addWidget(b);
    buttons_.append({value, b});
    return b;
}

void ModeButtons::light(const QString& value) {
    // A value that no button was added for leaves the whole row unlit.
    for (const auto& [v, b] : std::as_const(buttons_))
        b->setChecked(v == value);
}

QAbstractButton* ModeButtons::button(const QString& value) const {
    for (const auto& [v, b] : buttons_)
        if (v == value) return b;
    return nullptr;
}

} // namespace wn
