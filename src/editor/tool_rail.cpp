/*
 * Builds a column of tool buttons and shows on them what the owner decides. addTool makes a button
 * from an entry and files it in buttons_ under the entry's key. A click only travels outwards, as
 * toolClicked with that key; the lit, expanded and colour states come back in through the setters,
 * which look the button up by the same key. An accessibility factory describes the rail and its
 * buttons to assistive technology.
 */
#include "editor/tool_rail.h"

#include "ui/appearance.h"
#include "ui/stylesheet.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPainter>
#include <QVBoxLayout>

namespace wn {

static constexpr int BUTTON_W = 60, BUTTON_H = 52, ICON = 24;

namespace {

// One tool's button: its icon above its word. Whether it is lit is the owner's to say, so a click never
// toggles it by itself.
class RailButton : public QAbstractButton {
  public:
    RailButton(const ToolEntry& entry, bool ownsPanel, QWidget* parent)
        : QAbstractButton(parent), icon_(entry.icon), colour_(entry.colour), ownsPanel_(ownsPanel) {
        setObjectName(QStringLiteral("tool-") + entry.key);
        setText(entry.word);
        setAccessibleName(entry.word);
        // Both texts go into one arg() call, so a percent sequence inside the tip is not taken for
        // a place marker.
        const QString tip = QStringLiteral("%1 (%2)").arg(
            entry.tip, QKeySequence(Qt::ALT | entry.shortcut).toString(QKeySequence::NativeText));
        setToolTip(tip);
        setAccessibleDescription(tip);
        // A tool that acts at once is not checkable, which is also how setLit knows to pass it
        // over.
        setCheckable(!entry.act);
        if (ownsPanel) setProperty("expanded", false);
        setCursor(Qt::PointingHandCursor);
        // Reached with Tab; a click never takes the keyboard from the answer being typed.
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(BUTTON_W, BUTTON_H);
    }

    bool ownsPanel() const { return ownsPanel_; }
    // Without a panel the property was never set, and the invalid variant then reads as false.
    bool expanded() const { return property("expanded").toBool(); }
    void setExpanded(bool expanded) {
        if (!ownsPanel_ || expanded == this->expanded()) return;
        // Set before the event goes out, because a listener may ask for the state at once and it
        // is read from this property.
        setProperty("expanded", expanded);
        QAccessible::State changed;
        // The event's flags name what changed, not the new values; expanded and collapsed swap
        // together, so both are marked.
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }

  protected:
    // Qt calls this during a click, and the base version would flip a checkable button before the
    // owner had decided anything.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        const ThemePalette& t = paletteInForce();
        const bool lit = isChecked();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -1);
        if (lit || underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(lit ? accentBackground(t) : withAlpha(t.text, 0.06));
            p.drawRoundedRect(box, 9, 9);
        }
        if (hasFocus()) {
            p.setPen(QPen(QColor(t.accent), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, 9, 9);
        }
        const QColor ink(lit ? t.accent : t.text);
        // Centred across the button: (60 - 24) / 2 = 18, so the icon spans 18 to 42, and 5 to 29
        // downwards. The icon function must restore the painter, since the label is drawn next in
        // button coordinates.
        icon_(p, QRectF((width() - ICON) / 2.0, 5, ICON, ICON), ink, colour_);
        QFont f = font();
        f.setPixelSize(11);
        f.setWeight(lit ? QFont::DemiBold : QFont::Medium);
        p.setFont(f);
        p.setPen(QColor(lit ? t.accent : t.text2));
        // The label's band runs from 5 + 24 + 2 = 31 to 47, inside the height of 52.
        p.drawText(QRectF(0, 5 + ICON + 2, width(), 16), Qt::AlignHCenter | Qt::AlignTop, text());
    }

  private:
    ToolIcon icon_;
    QColor colour_;
    bool ownsPanel_;
};

// Pressed state for the tools that stay in hand, expanded state for those that own a panel.
class RailButtonAccessible : public QAccessibleWidget {
  public:
    explicit RailButtonAccessible(RailButton* button) : QAccessibleWidget(button, QAccessible::Button) {}
    // The cast holds because the constructor accepts nothing but a RailButton.
    RailButton* button() const { return static_cast<RailButton*>(widget()); }

    QAccessible::State state() const override {
        // Starts from the widget's general flags, then sets the ones that a plain widget interface
        // does not know.
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        s.expandable = button()->ownsPanel();
        s.expanded = button()->expanded();
        s.collapsed = s.expandable && !s.expanded;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Goes through click(), so it ends in the same clicked signal as the mouse and does
        // nothing on a disabled button.
        if (name == pressAction()) button()->click();
    }
};

// The rail is a toolbar to assistive technology.
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    // Returning null leaves the object to Qt's other factories, so other widgets keep their usual
    // interfaces.
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("wn::ToolRail")) return new QAccessibleWidget(w, QAccessible::ToolBar);
    // RailButton has no Q_OBJECT, so its meta-object reports the name of QAbstractButton; only the
    // C++ type tells it apart.
    if (auto* button = dynamic_cast<RailButton*>(w)) return new RailButtonAccessible(button);
    return nullptr;
}

} // namespace

ToolRail::ToolRail(QWidget* parent) : QFrame(parent) {
    // A static initialiser runs once per process, so building a second rail does not install the
    // factory again.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("toolRail"));
    setAccessibleName(QStringLiteral("Tools"));
    setFixedWidth(BUTTON_W + 12);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(6, 8, 6, 8);
    column_->setSpacing(4);
    // The stretch must stay the last item: it takes up the spare height and keeps the buttons
    // packed at the top.
    column_->addStretch();
}

void ToolRail::addTool(const ToolEntry& entry, bool ownsPanel) {
    auto* button = new RailButton(entry, ownsPanel, this);
    // The key is copied into the lambda, as the entry is only a reference and may be gone by the
    // time of a click.
    connect(button, &QAbstractButton::clicked, this, [this, key = entry.key] { emit toolClicked(key); });
    // The stretch sits at count() - 1, so inserting there puts the button just above it: the first
    // goes to index 0, the next to 1.
    column_->insertWidget(column_->count() - 1, button);
    // Keys must be unique: a repeated one would replace the entry here while the earlier button
    // stayed on the rail.
    buttons_.insert(entry.key, button);
}

void ToolRail::addSeparator() {
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("toolRailDivider"));
    line->setFixedSize(BUTTON_W - 16, 1);
    column_->insertSpacing(column_->count() - 1, 4);
    column_->insertWidget(column_->count() - 1, line, 0, Qt::AlignHCenter);
    column_->insertSpacing(column_->count() - 1, 4);
}

void ToolRail::setLit(const QString& tool) {
    // Visits every button, so lighting one also puts out the previous one, and an empty or unknown
    // key puts out all.
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        if (it.value()->isCheckable()) it.value()->setChecked(it.key() == tool);
}

void ToolRail::setExpanded(const QString& tool, bool expanded) {
    // An unknown key yields null and is ignored. The static cast relies on addTool being the only
    // place that fills buttons_.
    if (auto* button = static_cast<RailButton*>(buttons_.value(tool))) button->setExpanded(expanded);
}

void ToolRail::setToolColour(const QString& tool, const QColor& colour) {
    if (auto* button = static_cast<RailButton*>(buttons_.value(tool))) button->setColour(colour);
}

} // namespace wn
