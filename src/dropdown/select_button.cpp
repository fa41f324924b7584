/*
 * Shows a combo box's current choice as a push button with a caret, and opens the list on a press.
 * The value stays in the combo box: texts are read from it when they are needed, and syncText()
 * must be called after it changes. Mouse, keyboard and accessibility actions all lead to the list
 * functions, and setExpanded() records the open state, turning the caret and telling assistive
 * tools. The combo box is checked for null before each use.
 */
#include "dropdown/select_button.h"

#include "dropdown/chevron.h"
#include "dropdown/select_menu.h"
#include "ui/appearance.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVariantAnimation>
#include <algorithm>

namespace wn {

static constexpr int CARET_W = 12, CARET_H = 8, CARET_GAP = 8;

// Announces the button as a control that opens a list box, and whether that list is open.
class SelectButtonAccessible : public QAccessibleWidget {
  public:
    explicit SelectButtonAccessible(SelectButton* button)
        : QAccessibleWidget(button, QAccessible::ComboBox) {}

    SelectButton* button() const { return static_cast<SelectButton*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.hasPopup = true;
        s.expanded = button()->isExpanded();
        // Exactly one of the two is set, so a reader can tell a closed list from a control that
        // cannot open.
        s.collapsed = !s.expanded;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return button()->select() ? button()->select()->currentText() : QString();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) toggleSelectMenu(button());
    }
};

static QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    // Qt asks the factory about other classes too; nullptr leaves those to their usual handling.
    if (className == QLatin1String("wn::SelectButton") && object && object->isWidgetType())
        return new SelectButtonAccessible(static_cast<SelectButton*>(object));
    return nullptr;
}

SelectButton::SelectButton(QComboBox* select) : QPushButton(select->parentWidget()), select_(select) {
    // A static initialiser runs once, so the first button installs the factory for all later ones.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
    turnAnimation_ = new QVariantAnimation(this);
    turnAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(turnAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        turn_ = v.toReal();
        update();
    });
    syncText();
}

void SelectButton::syncText() {
    setText(select_ ? select_->currentText() : QString());
    // The preferred width depends on the options, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void SelectButton::setExpanded(bool expanded) {
    if (expanded_ == expanded) return;
    expanded_ = expanded;
    turnAnimation_->stop();
    // Starting from the present turn avoids a jump when the list closes early: stopped at 0.4, the
    // caret goes back from 0.4.
    turnAnimation_->setStartValue(turn_);
    turnAnimation_->setEndValue(expanded ? 1.0 : 0.0);
    turnAnimation_->setDuration(motionDuration(150));
    // A zero duration means no animation, so the end position is set at once.
    if (turnAnimation_->duration() > 0) {
        turnAnimation_->start();
    } else {
        turn_ = expanded ? 1.0 : 0.0;
        update();
    }
    QAccessible::State changed;
    // These flags name which states changed, not their new values. Both flip together, and
    // `expanded_` is already updated for anyone who then reads state().
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// Wide enough, in the button's own style, for its longest option beside the caret: no choice is ever cut.
QSize SelectButton::sizeHint() const {
    // A style sheet's font and padding apply only after polishing, and the measuring below depends
    // on them.
    ensurePolished();
    int widest = 0;
    if (select_)
        for (int i = 0; i < select_->count(); ++i)
            if (!select_->itemData(i, SELECT_GROUP_ROLE).toBool())
                widest = std::max(widest, fontMetrics().horizontalAdvance(select_->itemText(i)));
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // Headings were left out of `widest` because they cannot be chosen. A longest option of 90
    // pixels asks for 90 + 8 + 12 = 110 before the style adds its frame.
    const QSize content(widest + CARET_GAP + CARET_W, std::max(fontMetrics().height(), CARET_H));
    return style()->sizeFromContents(QStyle::CT_PushButton, &opt, content, this);
}

QSize SelectButton::minimumSizeHint() const {
    // The minimum equals the preferred size, so a layout does not squeeze the text.
    return sizeHint();
}

QString SelectButton::shownText() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The text is cut to the same rectangle paintEvent() draws in; this matters when a size limit
    // keeps the button narrower than its hint.
    return fontMetrics().elidedText(select_ ? select_->currentText() : text(), Qt::ElideRight,
                                    textRect(opt).width());
}

QRect SelectButton::textRect(const QStyleOptionButton& opt) const {
    QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    // QRect::right() is the last pixel inside. Contents from 0 to 99 give a right edge of 80; the
    // caret then starts at 88 and ends at 100, flush with the contents.
    r.setRight(r.right() + 1 - CARET_W - CARET_GAP);
    return r;
}

void SelectButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString label = shownText();
    // With text and icon removed the style draws only the button's body; its own label would not
    // keep clear of the caret.
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, opt);

    const QRect text = textRect(opt);
    // The + 1 makes up for the rounded-down centre: a 20-pixel-high rectangle at 0 has centre 9,
    // which puts the caret at 6 to 14, around the true middle.
    const QRectF caret(text.right() + CARET_GAP, text.center().y() + 1 - CARET_H / 2.0, CARET_W, CARET_H);
    p.setPen(opt.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label);
    paintChevron(p, caret, turn_, QColor(paletteInForce().text2));
}

void SelectButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Holding a key down opens the list once. The repeats are still accepted, so Return does
        // not go on to a dialog's default button.
        if (!event->isAutoRepeat()) openSelectMenu(this);
        event->accept();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void SelectButton::keyReleaseEvent(QKeyEvent* event) {
    // Space opens on its press; its release must not click the button as well.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void SelectButton::mousePressEvent(QMouseEvent* event) {
    // The base class does not see the press, so it starts no click of its own. Other mouse buttons
    // are swallowed without effect.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    toggleSelectMenu(this);
}

void SelectButton::mouseReleaseEvent(QMouseEvent* event) {
    // The release is kept from the base class as well, matching the press.
    event->accept();
}

} // namespace wn
