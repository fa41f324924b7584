/*
 * Provides the parts a settings section is put together from: a page that stacks its content
 * vertically, cards for rows, and the controls that sit on those rows. A builder creates a
 * SectionPage, asks addSection for a card's layout and fills that layout with rows, chips or
 * lists. Several factories return a widget without a parent, and it gets an owner once the caller
 * adds it to a layout. Choices leave through the callbacks the caller passes in; nothing here
 * stores a setting.
 */
#include "settings/section_page.h"

#include "settings/switch_button.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace wn {

// Lets a long text break into lines instead of widening the page, and hands the same label back so
// that the call can wrap makeLabel inside an addWidget.
static QLabel* wrapping(QLabel* label) {
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

SectionPage::SectionPage(const QString& heading, const QString& hint, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsSection"));
    setMaximumWidth(720);
    // Never squeezed below its natural height: the scroll area scrolls instead.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(36, 28, 36, 40);
    col->setSpacing(6);
    col->addWidget(makeLabel(QStringLiteral("sectionHeading"), heading, QStringLiteral("settingsHeading"), this));
    if (!hint.isEmpty())
        col->addWidget(wrapping(makeLabel(QStringLiteral("sectionHint"), hint, QStringLiteral("muted"), this)));
    col->addSpacing(10);
}

QVBoxLayout* SectionPage::addSection(const QString& title, const QString& hint, const QString& id) {
    // The cast relies on the constructor having installed a QVBoxLayout. Replacing the page's
    // layout with another kind would break this and addBlock.
    auto* col = static_cast<QVBoxLayout*>(layout());
    col->addSpacing(14);
    if (!title.isEmpty()) col->addWidget(makeLabel({}, title, QStringLiteral("sectionTitle"), this));
    if (!hint.isEmpty()) col->addWidget(wrapping(makeLabel({}, hint, QStringLiteral("hint"), this)));
    auto* card = new QFrame(this);
    card->setObjectName(id);
    card->setProperty("role", QStringLiteral("settingsCard"));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(12);
    col->addSpacing(4);
    col->addWidget(card);
    return rows;
}

void SectionPage::addBlock(QWidget* block) {
    static_cast<QVBoxLayout*>(layout())->addWidget(block);
}

QWidget* makeSettingRow(const QString& title, const QString& description, QWidget* control) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(makeLabel({}, title, QStringLiteral("rowTitle"), row));
    if (!description.isEmpty()) words->addWidget(wrapping(makeLabel({}, description, QStringLiteral("hint"), row)));
    line->addLayout(words, 1);
    if (control) {
        // The visible title is a separate label, so a screen reader would find the control
        // nameless without this. A name the control already has is kept.
        if (control->accessibleName().isEmpty()) control->setAccessibleName(title);
        line->addWidget(control, 0, Qt::AlignVCenter);
    }
    return row;
}

SwitchButton* makeSwitch(const QString& id, const QString& name, bool on, std::function<void(bool)> changed) {
    auto* sw = new SwitchButton(name);
    sw->setObjectName(id);
    // Set before the connection is made, so the starting state does not reach `changed` as if the
    // user had flipped the switch.
    sw->setChecked(on);
    QObject::connect(sw, &QAbstractButton::toggled, sw, std::move(changed));
    return sw;
}

QWidget* makeChips(const QString& id, const QVector<CatalogueEntry>& options, const QString& current,
                   std::function<void(const QString&)> chosen) {
    auto* row = new QWidget;
    row->setObjectName(id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // A button group is exclusive by default: checking one chip releases the other. As a child of
    // the row it lives exactly as long as the chips it governs.
    auto* group = new QButtonGroup(row);
    for (const CatalogueEntry& option : options) {
        QPushButton* chip = makeButton(id + QLatin1Char('-') + option.id, option.name, QStringLiteral("chip"), row);
        chip->setCheckable(true);
        chip->setChecked(option.id == current);
        group->addButton(chip);
        line->addWidget(chip);
        // A click on the chip that is already pressed also arrives here. The comparison is with
        // the choice the row was built with, so pressing that chip reports nothing.
        QObject::connect(chip, &QPushButton::clicked, row, [chosen, id = option.id, current] {
            if (id != current) chosen(id);
        });
    }
    line->addStretch(1);
    return row;
}

QComboBox* makeChoice(const QString& id, const QVector<CatalogueEntry>& options, const QString& current,
                      std::function<void(const QString&)> chosen) {
    auto* box = new QComboBox;
    box->setObjectName(id);
    for (const CatalogueEntry& option : options) box->addItem(option.name, option.id);
    // findData gives -1 for an id that is not among the options, and the maximum turns that into
    // 0, so the first entry is shown instead of a blank box.
    box->setCurrentIndex(std::max(0, box->findData(current)));
    box->setMinimumWidth(150);
    // `activated` is sent for a choice by the user and not for setCurrentIndex, so filling the box
    // cannot call `chosen`. Picking the entry the box was built with is ignored.
    QObject::connect(box, &QComboBox::activated, box, [box, chosen, current] {
        if (box->currentData().toString() != current) chosen(box->currentData().toString());
    });
    return box; // dressed as the themed list once the section is laid out

}

QLabel* makeStatusLine(const QString& id, QWidget* parent) {
    QLabel* line = wrapping(makeLabel(id, {}, QStringLiteral("status"), parent));
    line->setTextFormat(Qt::PlainText); // may repeat a name the user typed
    line->hide();
    return line;
}

void setStatus(QLabel* line, const QString& text, bool failed) {
    line->setText(text);
    line->setProperty("failed", failed);
    // A style sheet rule that selects on the "failed" property is not evaluated again when the
    // property changes. Unpolishing and polishing makes the label take the look of its new state.
    line->style()->unpolish(line);
    line->style()->polish(line);
    line->setVisible(!text.isEmpty());
}

} // namespace wn
