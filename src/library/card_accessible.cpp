/*
 * Builds a tree of three levels for Qt's accessibility layer: the grid, its cards, and each card's
 * controls. The factory makes the grid's interface, which creates the lower ones on demand and
 * keeps their registered ids by document id and part. An item stores no card data or position; it
 * asks the grid's view afresh for each query, so it follows its card when the order changes and
 * turns invalid when the card goes. Pressing a control only emits the grid's `activated` signal,
 * leaving the work to whatever handles it.
 */
#include "library/card_accessible.h"

#include "library/card_grid.h"
#include "library/card_text.h"

#include <QAccessibleWidget>
#include <QHash>

namespace wn {

// The parts a card offers, in reading order; the checkbox only in select mode, the sync switch only where
// the grid shows it.
static QList<CardPart> partsOf(const CardGrid* grid) {
    QList<CardPart> parts;
    // Child numbers follow this list and shift with it: Favourite is child 1 normally and child 2
    // in select mode, after Checkbox and Open.
    if (grid->isSelectMode()) parts.append(CardPart::Checkbox);
    parts << CardPart::Open << CardPart::Favourite;
    if (grid->syncShown()) parts << CardPart::Sync;
    parts << CardPart::Info << CardPart::Delete;
    return parts;
}

// The two classes refer to each other, so the item methods that call into the grid are defined
// below, once both classes are complete.
class CardGridAccessible;

// One card (part None) or one of its controls, found by document id so it outlives repaints.
class CardItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    CardItemAccessible(CardGridAccessible* grid, QString id, CardPart part)
        : grid_(grid), id_(id), part_(part) {}

    CardGrid* view() const;
    // -1 covers both a grid without its widget and a document that is no longer shown; card() then
    // gives null, which the methods below test for.
    int index() const { return view() ? view()->indexOf(id_) : -1; }
    const CardData* card() const {
        const int at = index();
        return at >= 0 ? &view()->card(at) : nullptr;
    }

    bool isValid() const override;
    // No QObject stands behind a card or control, which is why the grid registers these interfaces
    // by hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int i) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // The cast matters: with two base classes the action part has its own address, and a plain
    // `this` returned as void* would point at the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    CardPart part() const { return part_; }

  private:
    // Not owned. The grid's interface deletes its items in its destructor, so it outlives them.
    CardGridAccessible* grid_;
    QString id_;
    CardPart part_;
};

class CardGridAccessible : public QAccessibleWidget {
  public:
    explicit CardGridAccessible(CardGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
    ~CardGridAccessible() override {
        // Qt's registry holds the registered items, so they must be deleted through it by id and
        // not directly.
        for (QAccessible::Id id : std::as_const(items_))
            QAccessible::deleteAccessibleInterface(id);
    }

    CardGrid* view() const { return static_cast<CardGrid*>(widget()); }

    // The one interface for a card or part, made on first need and kept while its card can still be shown.
    QAccessibleInterface* item(const QString& id, CardPart part) {
        // prune() reads the document id back as the text before the first slash, so the key's
        // layout and that call must change together, and an id must not contain a slash.
        const QString key = id + QLatin1Char('/') + QString::number(int(part));
        if (auto it = items_.constFind(key); it != items_.constEnd())
            return QAccessible::accessibleInterface(*it);
        // A card uses at most seven entries, itself and six controls, so the limit is reached only
        // after many cards have come and gone: with 100 cards it is 1728 entries. Pruning comes
        // before the insert, so the new item is not among those dropped.
        if (items_.size() > 16 * (view()->count() + 8)) prune();
        auto* item = new CardItemAccessible(this, id, part);
        items_.insert(key, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int childCount() const override { return int(view()->count()); }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        // Qt asks through a const method, but the first request for a card has to create and store
        // its interface.
        return const_cast<CardGridAccessible*>(this)->item(view()->ids()[i], CardPart::None);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Controls are children of their card and not of the grid, so they give -1 here, as does
        // an interface of another class.
        auto* card = dynamic_cast<const CardItemAccessible*>(child);
        return card && card->part() == CardPart::None ? card->index() : -1;
    }
    QAccessibleInterface* focusChild() const override {
        const int current = view()->currentIndex();
        return current >= 0 ? child(current) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Qt passes screen coordinates, while card rectangles are measured in the viewport.
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (view()->cardRect(i).contains(at)) return child(i);
        return nullptr;
    }

  private:
    // Drops the interfaces of cards that are no longer in the grid.
    void prune() {
        for (auto it = items_.begin(); it != items_.end();) {
            if (view()->indexOf(it.key().section(QLatin1Char('/'), 0, 0)) < 0) {
                QAccessible::deleteAccessibleInterface(*it);
                // erase() already returns the next entry, so the iterator advances only in the
                // other branch.
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
    }

    QHash<QString, QAccessible::Id> items_;
};

CardGrid* CardItemAccessible::view() const {
    return grid_->view();
}

bool CardItemAccessible::isValid() const {
    // A checkbox's interface stays cached when select mode ends, so it has to report itself
    // invalid until the mode returns.
    return index() >= 0 && (part_ != CardPart::Checkbox || view()->isSelectMode());
}

QWindow* CardItemAccessible::window() const {
    return grid_->window();
}

QAccessibleInterface* CardItemAccessible::parent() const {
    return part_ == CardPart::None ? static_cast<QAccessibleInterface*>(grid_)
                                   : grid_->item(id_, CardPart::None);
}

int CardItemAccessible::childCount() const {
    return part_ == CardPart::None && isValid() ? int(partsOf(view()).size()) : 0;
}

QAccessibleInterface* CardItemAccessible::child(int i) const {
    const QList<CardPart> parts = partsOf(view());
    if (part_ != CardPart::None || i < 0 || i >= parts.size()) return nullptr;
    return grid_->item(id_, parts[i]);
}

int CardItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    auto* item = dynamic_cast<const CardItemAccessible*>(child);
    return item ? int(partsOf(view()).indexOf(item->part())) : -1;
}

QAccessibleInterface* CardItemAccessible::childAt(int x, int y) const {
    // The first match wins, so the order in partsOf matters: the checkbox is tried before Open,
    // whose area in CardGeometry includes it.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
}

QString CardItemAccessible::text(QAccessible::Text t) const {
    const CardData* c = card();
    if (!c) return {};
    // Only the card itself has a description, for example "meta. category. due", with the last
    // piece left out when there is no due line.
    if (t == QAccessible::Description && part_ == CardPart::None) {
        QString d = c->meta + QStringLiteral(". ") + c->category;
        if (c->due) d += QStringLiteral(". ") + c->due->text;
        return d;
    }
    // From here on only names are answered; other kinds of text are empty. The card and its open
    // button share the title through the default case.
    if (t != QAccessible::Name) return {};
    switch (part_) {
    case CardPart::Checkbox:
        return QStringLiteral("Select %1").arg(c->title);
    case CardPart::Favourite:
        return favouriteTooltip(c->favourite);
    case CardPart::Sync:
        return syncTooltip(c->sync);
    case CardPart::Info:
        return QStringLiteral("Document info");
    case CardPart::Delete:
        return QStringLiteral("Delete %1").arg(c->title);
    default:
        return c->title;
    }
}

QRect CardItemAccessible::rect() const {
    const int i = index();
    if (i < 0) return {};
    const QRect r = part_ == CardPart::None ? view()->cardRect(i) : view()->partRect(i, part_);
    // Only the corner needs mapping to the screen, as the size is the same there.
    return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role CardItemAccessible::role() const {
    switch (part_) {
    case CardPart::None:
        return QAccessible::ListItem;
    case CardPart::Checkbox:
        return QAccessible::CheckBox;
    default:
        return QAccessible::Button;
    }
}

QAccessible::State CardItemAccessible::state() const {
    QAccessible::State s;
    const CardData* c = card();
    if (!c) {
        s.invalid = true;
        return s;
    }
    s.focusable = part_ == CardPart::None;
    // Focus rests on cards, not controls: the grid must have the keyboard and this must be its
    // current card.
    s.focused = part_ == CardPart::None && view()->hasFocus() && view()->currentIndex() == index();
    const QRect r = view()->cardRect(index());
    // A control counts as offscreen by its whole card's rectangle, not by its own.
    s.offscreen = !view()->viewport()->rect().intersects(r);
    s.invisible = s.offscreen;
    s.selectable = part_ == CardPart::None && view()->isSelectMode();
    // Outside select mode a card is not reported as selected, whatever isSelected says.
    s.selected = s.selectable && view()->isSelected(c->id);
    if (part_ == CardPart::Checkbox) {
        s.checkable = true;
        s.checked = view()->isSelected(c->id);
    } else if (part_ == CardPart::Favourite || part_ == CardPart::Sync) {
        s.checkable = true;
        s.checked = part_ == CardPart::Favourite ? c->favourite : c->sync;
    }
    return s;
}

QStringList CardItemAccessible::actionNames() const {
    if (part_ == CardPart::None) return {};
    return {part_ == CardPart::Checkbox ? toggleAction() : pressAction()};
}

void CardItemAccessible::doAction(const QString&) {
    // The name is ignored because each control offers a single action. A card itself offers none,
    // and a control whose card has gone does nothing.
    if (const CardData* c = card(); c && part_ != CardPart::None) emit view()->activated(c->id, part_);
}

QAccessibleInterface* cardGridAccessibleFactory(const QString& className, QObject* object) {
    // The name must match the one in the class's meta-object, namespace included, since the cast
    // below relies on it. Null tells Qt that this factory does not handle the class.
    if (className == QLatin1String("wn::CardGrid") && object && object->isWidgetType())
        return new CardGridAccessible(static_cast<CardGrid*>(object));
    return nullptr;
}

} // namespace wn
