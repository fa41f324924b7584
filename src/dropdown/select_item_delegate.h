#pragma once
// How one row of an open drop-down list is drawn: an option (13 px text, padded 7 by 10; the selected one
// bold in the accent colour on the accent background; disabled ones faded), a group heading (small monospace
// capitals) or a separator line.
#include <QStyledItemDelegate>

namespace wn {

inline constexpr int OPTION_PAD_Y = 7, OPTION_PAD_X = 10;

class SelectItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QFont optionFont(const QFont& base, bool selected);
    static QFont headingFont(const QFont& base);
};

} // namespace wn
