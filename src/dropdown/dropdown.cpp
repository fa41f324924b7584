/*
 * Puts a button in front of an existing combo box and keeps the two together for as long as they
 * live. enhanceSelect() creates the button, copies the control's look onto it, gives it the
 * control's place, and then installs an event filter and signal connections. From then on the
 * control's events and changes flow to the button, while the button's moves carry the control
 * along. The link between them is a property on the control, which is also how a second dressing
 * is recognised.
 */
#include "dropdown/dropdown.h"

#include "dropdown/select_button.h"
#include "dropdown/select_menu.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QStandardItemModel>

namespace wn {

static const char* BUTTON_PROPERTY = "wnSelectButton";

// Keeps a dressed control and its button in step: the button shows, hides, enables and explains itself as
// the control does, and the control sits unseen at the button's corner.
class Dressing : public QObject {
  public:
    // The button is the parent, so the filter goes when the button does.
    Dressing(QComboBox* select, SelectButton* button) : QObject(button), select_(select), button_(button) {
        select->installEventFilter(this);
        button->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == select_) {
            switch (event->type()) {
            case QEvent::Paint:
                // Swallowing the paint event keeps the control invisible while it still counts as
                // shown, so its own show and hide calls go on being reported here.
                return true;
            // This event concerns the control's own visibility within its parent, so it comes even
            // when the window itself is not on screen.
            case QEvent::ShowToParent:
                button_->show();
                break;
            case QEvent::HideToParent:
                // The list is closed first, or it would be left floating without its button.
                closeIfOpen();
                button_->hide();
                break;
            case QEvent::EnabledChange:
                button_->setEnabled(select_->isEnabled());
                if (!select_->isEnabled()) closeIfOpen();
                break;
            case QEvent::ToolTipChange:
                button_->setToolTip(select_->toolTip());
                break;
            case QEvent::FocusIn:
                // Focus given to the control in code lands on the button, with its reason kept.
                button_->setFocus(static_cast<QFocusEvent*>(event)->reason());
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            // Layouts now move the button, and the control has to follow it.
            select_->setGeometry(QRect(button_->pos(), QSize(1, 1)));
        }
        return false;
    }

  private:
    void closeIfOpen() {
        // The open list may belong to another button, which must not be disturbed.
        if (SelectMenu* menu = SelectMenu::current(); menu && menu->button() == button_)
            menu->closeMenu(false);
    }

    QComboBox* select_;
    SelectButton* button_;
};

SelectButton* selectButtonOf(const QComboBox* select) {
    // An undressed control has no such property, and the empty value turns into nullptr here.
    return select ? qobject_cast<SelectButton*>(select->property(BUTTON_PROPERTY).value<QObject*>())
                  : nullptr;
}

// The button takes over what the control looked and sounded like.
static void carryOver(QComboBox* select, SelectButton* button) {
    if (!select->objectName().isEmpty())
        button->setObjectName(select->objectName() + QStringLiteral("Button"));
    if (const QVariant role = select->property("role"); role.isValid()) button->setProperty("role", role);
    button->setStyleSheet(select->styleSheet());
    // Only a font set on the control itself is copied; otherwise the button goes on inheriting its
    // font.
    if (select->testAttribute(Qt::WA_SetFont)) button->setFont(select->font());
    button->setSizePolicy(select->sizePolicy());
    button->setMinimumSize(select->minimumSize());
    button->setMaximumSize(select->maximumSize());
    button->setToolTip(select->toolTip());
    button->setAccessibleName(select->accessibleName());
    button->setAccessibleDescription(select->accessibleDescription());
    button->setEnabled(select->isEnabled());
    button->setFocusPolicy(select->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::StrongFocus);
}

// The button goes where the control was: into its layout slot, its tab-order place and its labels' buddy.
static void takePlace(QComboBox* select, SelectButton* button) {
    QWidget* parent = select->parentWidget();
    bool placed = false;
    if (parent && parent->layout()) {
        // On success the old layout item is handed back and is ours to delete. nullptr means the
        // control was not in this layout, and its geometry is copied instead.
        if (QLayoutItem* old = parent->layout()->replaceWidget(select, button)) {
            delete old;
            placed = true;
        }
    }
    if (!placed) button->setGeometry(select->geometry());
    // isHidden() is about the control itself, while isVisible() would also be false in a window
    // not yet shown and would leave the button hidden for good.
    button->setVisible(!select->isHidden());
    // The button comes right after the control in the tab order; once the control stops taking
    // focus below, the button has its turn.
    QWidget::setTabOrder(select, button);
    for (QLabel* label : select->window()->findChildren<QLabel*>())
        if (label->buddy() == select) label->setBuddy(button);
    const bool hadFocus = select->hasFocus();
    select->setFocusPolicy(Qt::NoFocus);
    select->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The event filter is not installed yet, so the first placing and the handing over of focus
    // are done by hand.
    select->setGeometry(QRect(button->pos(), QSize(1, 1)));
    select->stackUnder(button);
    if (hadFocus) button->setFocus();
}

void enhanceSelect(QComboBox* select) {
    if (!select || selectButtonOf(select) || select->isEditable()) return;
    auto* button = new SelectButton(select);
    select->setProperty(BUTTON_PROPERTY, QVariant::fromValue<QObject*>(button));
    // Size policy and limits are copied before the layout takes the button in, so it is laid out
    // by the right ones.
    carryOver(select, button);
    takePlace(select, button);
    new Dressing(select, button);

    // Whatever changes the control's value or options, the button's text follows.
    const auto sync = [button] { button->syncText(); };
    QObject::connect(select, &QComboBox::currentIndexChanged, button, sync);
    QObject::connect(select, &QComboBox::currentTextChanged, button, sync);
    QAbstractItemModel* model = select->model();
    // An option can be renamed or added without the current index changing, and any option may
    // alter the width the button asks for.
    QObject::connect(model, &QAbstractItemModel::dataChanged, button, sync);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, button, sync);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, button, sync);
    QObject::connect(model, &QAbstractItemModel::modelReset, button, sync);
    // The button is a sibling of the control, not its child, so it has to be removed explicitly
    // when the control is destroyed.
    QObject::connect(select, &QObject::destroyed, button, &QObject::deleteLater);
}

void enhanceSelectsIn(QWidget* root) {
    const QList<QWidget*> roots = root ? QList<QWidget*>{root} : QApplication::topLevelWidgets();
    for (QWidget* r : roots) {
        // findChildren() leaves out the root, which may be a combo box itself.
        if (auto* self = qobject_cast<QComboBox*>(r)) enhanceSelect(self);
        for (QComboBox* select : r->findChildren<QComboBox*>())
            enhanceSelect(select);
    }
}

void addSelectGroup(QComboBox* select, const QString& label) {
    select->addItem(label);
    const int row = select->count() - 1;
    select->setItemData(row, true, SELECT_GROUP_ROLE);
    // Without flags the heading can be neither selected nor enabled. Other kinds of model get only
    // the role that marks it as a heading.
    if (auto* model = qobject_cast<QStandardItemModel*>(select->model()))
        model->item(row)->setFlags(Qt::NoItemFlags);
}

} // namespace wn
