/*
 * Adds a subject list, a name field and colour swatches to a dialog and reports what was picked.
 * Each known category's entry carries its name as data, while the entry for a new one carries an
 * invalid value, which isNew() tests and subject() and needsName() build on. subjectChanged()
 * keeps the name field and swatches in step with the list.
 */
#include "dialogs/subject_chooser.h"

#include "dialogs/colour_swatches.h"
#include "dropdown/dropdown.h"
#include "ui/modal_shell.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wn {

static const QString NEW_SUBJECT = QStringLiteral("＋ New subject…");

SubjectChooser::SubjectChooser(ModalShell* shell, const QVector<Category>& categories, const QString& current)
    : QObject(shell), categories_(categories) {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    list_ = new QComboBox(box);
    list_->setObjectName(QStringLiteral("subjectSelect"));
    for (const Category& c : categories_)
        list_->addItem(c.name, c.name);
    list_->addItem(NEW_SUBJECT, QVariant());
    const int at = list_->findData(current);
    // An unknown subject selects the first entry; with no categories, that is the one for a new
    // subject.
    list_->setCurrentIndex(at >= 0 ? at : 0);
    col->addWidget(list_);
    name_ = new QLineEdit(box);
    name_->setObjectName(QStringLiteral("newSubjectName"));
    name_->setPlaceholderText(QStringLiteral("Subject name"));
    name_->setMaxLength(MAX_CATEGORY_NAME);
    name_->hide();
    col->addWidget(name_);
    shell->addField(QStringLiteral("Subject"), box);
    enhanceSelect(list_);

    swatches_ = new ColourSwatches;
    shell->addField(QStringLiteral("Colour"), swatches_);
    // The selection was made before the signal is connected, so the first state is set by hand.
    subjectChanged();
    connect(list_, &QComboBox::currentIndexChanged, this, &SubjectChooser::subjectChanged);
}

bool SubjectChooser::isNew() const {
    return !list_->currentData().isValid();
}

QString SubjectChooser::subject() const {
    return isNew() ? name_->text().trimmed() : list_->currentData().toString();
}

QString SubjectChooser::colour() const {
    return swatches_->chosen();
}

bool SubjectChooser::needsName() {
    // A name made only of spaces counts as missing.
    if (!isNew() || !name_->text().trimmed().isEmpty()) return false;
    name_->setFocus(Qt::OtherFocusReason);
    return true;
}

void SubjectChooser::subjectChanged() {
    name_->setVisible(isNew());
    // Stays in use for a new subject, which has no stored colour.
    QString colour = QStringLiteral("slate");
    for (const Category& c : categories_)
        if (c.name == list_->currentData().toString()) colour = c.colour;
    swatches_->setSubjectColour(colour);
    if (isNew()) name_->setFocus(Qt::OtherFocusReason);
}

} // namespace wn
