#pragma once
// The sidebar's navigation list as the shell's list widget shows it: entries with their counts and colour
// dots, and group headings that cannot be chosen.
#include "library/nav_items.h"

#include <QStyledItemDelegate>

class QListWidget;

namespace wn {

class NavDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    enum Role { KindRole = Qt::UserRole + 1, ViewRole, CategoryRole, CountRole, DotRole, DotColourRole };
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Replaces the list's items with `items` and marks the active view's entry current.
void fillNav(QListWidget* nav, const QVector<NavItem>& items, const LibraryQuery& active);

} // namespace wn
